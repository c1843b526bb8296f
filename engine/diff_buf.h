#pragma once

#include <string>

// One loaded file as a sequence of elements: lines of a text file (CTextBuf)
// or bytes of any other file (CBinBuf). Which elements are equal is the
// comparison's business: it turns lines into ids under its text options.
class CDiffBuf
{
public:
    enum Type
    {
        Text = 0,
        Binary = 1
    };

    virtual ~CDiffBuf() = default;
    CDiffBuf(const CDiffBuf&) = delete;
    CDiffBuf& operator=(const CDiffBuf&) = delete;

    virtual int GetCount() const = 0;

    int type() const { return type_; }
    const std::string& path() const { return path_; }
    // Number of content bytes.
    int size() const { return size_; }
    const char* data() const { return data_; }

protected:
    CDiffBuf(int type, std::string path) : type_(type), path_(std::move(path)) {}

    int type_;
    std::string path_;
    int size_ = 0;
    const char* data_ = nullptr;
};
