#pragma once

#include <QStringList>

#include <string_view>

class CBlockList;
class CDiffBuf;
class CDiffDoc;
class COutputBuffer;
struct DIFF_BLOCK;

// The result as one JSON object: the mode, both files with their element
// counts, whether they are equal byte for byte, the counts of a summary, the
// document's messages, and the blocks of the composite list in order. A block
// that holds nothing (the one an empty file gives) is not listed: it has no
// place a script could show. The blocks are the engine's: the pieces of a
// move joined for reading (CEditedMoves) carry the id of that move as
// "edited_move". Written by hand, block by block, so that a
// result of many blocks costs no document tree in memory.
class CJsonReport
{
public:
    // brief: list only the blocks that differ, not the Common ones; the
    // summary still counts every element.
    CJsonReport(COutputBuffer& out, bool brief);

    void Write(const CDiffDoc& doc, const QStringList& messages, bool identical);

private:
    void WriteFile(std::string_view key, const CDiffBuf& buf);
    void WriteSummary(const CDiffDoc& doc);
    void WriteMessages(const QStringList& messages);
    void WriteBlocks(const CDiffDoc& doc);
    // editedMove: the id of the edited move the block is a piece of, or -1.
    void WriteBlock(const DIFF_BLOCK& block, int editedMove, bool unimportant);
    static const CBlockList& EngineList(const CDiffDoc& doc);
    void WriteNumberField(std::string_view key, long long value);
    void WriteString(std::string_view utf8);

    COutputBuffer& out_;
    bool brief_;
};
