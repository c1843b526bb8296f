#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

class CFileComparison;
struct DIFF_BLOCK;

// The two places of a moved block of text with a few lines around each, so
// that a reader sees where it left and where it arrived side by side.
class CMovedBlockExcerpt
{
public:
    struct PLACE
    {
        // 0-based lines of the file: the excerpt's first, and the block's.
        long long first = 0;
        long long movedFirst = 0;
        long long movedCount = 0;
        // The lines from first on, decoded as the panes show them.
        std::vector<QString> lines;
    };

    // The old place (in the first file) and the new one of a moved block,
    // given either half; none for a block that is not moved, or of binary
    // files.
    static std::optional<std::array<PLACE, 2>> Of(const CFileComparison& comparison,
                                                  const DIFF_BLOCK& block, int context);
};
