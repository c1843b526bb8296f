/*
 * Owns a binary file's bytes; SetData clears first, so refused oversized input leaves the buffer
 * empty.
 */
#include "engine/bin_buf.h"

#include <algorithm>
#include <climits>

CBinBuf::CBinBuf(std::string path) : CDiffBuf(Binary, std::move(path)) {}

bool CBinBuf::SetData(std::vector<char> bytes)
{
    content_.clear();
    size_ = 0;
    data_ = nullptr;
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return false;
    content_ = std::move(bytes);
    size_ = static_cast<int>(content_.size());
    // Empty content leaves data null.
    data_ = content_.empty() ? nullptr : content_.data();
    return true;
}
