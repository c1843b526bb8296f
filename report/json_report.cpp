/*
 * Writes one comparison as a JSON object: the mode, both files, the identical flag, an optional
 * "only" field, summary counts, the messages and the blocks. Strings go through CJsonText, and
 * each numeric field after an object's first goes through WriteNumberField, which supplies the
 * comma. Counts and blocks come from the engine's list when the document has a comparison, else
 * from the shown list, and shown-list facts such as unimportance are carried over to engine blocks
 * by id and side. Write dereferences both buffers without a check, so the document must hold two.
 */
#include "report/json_report.h"

#include "app/output_buffer.h"
#include "document/diff_doc.h"
#include "engine/text_buf.h"
#include "report/block_counts.h"
#include "report/json_text.h"

#include <unordered_map>
#include <unordered_set>

namespace {

// Moved is also what any value outside the three cases yields.
std::string_view KindName(BlockKind kind)
{
    switch (kind) {
    case BlockKind::Common:
        return "Common";
    case BlockKind::Unmatched:
        return "Unmatched";
    case BlockKind::Moved:
        break;
    }
    return "Moved";
}

// What alone differs between two files with no relevant differences, as
// the "only" field names it; null for nothing to name.
const char* OnlyName(OnlyDifference only)
{
    // None yields null, so Write leaves out the "only" field.
    switch (only) {
    case OnlyDifference::Encoding:
        return "encoding";
    case OnlyDifference::Bom:
        return "bom";
    case OnlyDifference::LineEnds:
        return "line-ends";
    case OnlyDifference::None:
        break;
    }
    return nullptr;
}

} // namespace

CJsonReport::CJsonReport(COutputBuffer& out, bool brief) : out_(out), brief_(brief) {}

void CJsonReport::Write(const CDiffDoc& doc, const QStringList& messages, bool identical)
{
    out_.Append("{\n  \"mode\": ");
    // The first buffer alone decides the mode.
    WriteString(doc.firstBuf()->type() == CDiffBuf::Binary ? "binary" : "text");
    out_.Append(",\n");
    WriteFile("first", *doc.firstBuf());
    WriteFile("second", *doc.secondBuf());
    out_.Append(identical ? "  \"identical\": true,\n" : "  \"identical\": false,\n");
    // The field appears only when there is a comparison and it names something other than None.
    if (const char* only = doc.Comparison() ? OnlyName(doc.Comparison()->Only()) : nullptr) {
        out_.Append("  \"only\": \"");
        out_.Append(only);
        out_.Append("\",\n");
    }
    WriteSummary(doc);
    WriteMessages(messages);
    WriteBlocks(doc);
    out_.Append("}\n");
}

void CJsonReport::WriteFile(std::string_view key, const CDiffBuf& buf)
{
    out_.Append("  ");
    WriteString(key);
    out_.Append(": {\"path\": ");
    CJsonText::AppendBytes(out_, buf.path());
    WriteNumberField("count", buf.GetCount());
    // Only text buffers add encoding, bom and line ends; a binary file gets just path and count.
    if (buf.type() == CDiffBuf::Text) {
        const auto& text = static_cast<const CTextBuf&>(buf);
        out_.Append(", \"encoding\": ");
        WriteString(text.Form().encoding);
        out_.Append(text.Form().bom ? ", \"bom\": true" : ", \"bom\": false");
        out_.Append(", \"line_ends\": ");
        WriteString(CTextBuf::NameOf(text.GetLineEnds()));
    }
    out_.Append("},\n");
}

// The blocks and counts are the engine's; an edited move shows as the
// "edited_move" field its blocks share, so a script sees both the pieces and
// the move they make.
const CBlockList& CJsonReport::EngineList(const CDiffDoc& doc)
{
    // Without a comparison the shown list stands in for the engine's.
    return doc.Comparison() ? doc.Comparison()->EngineResult().all() : doc.allList();
}

void CJsonReport::WriteSummary(const CDiffDoc& doc)
{
    const CBlockCounts counts(EngineList(doc));
    out_.Append("  \"summary\": {");
    out_.Append("\"identical\": ");
    // The first field of the object is written without WriteNumberField, so no comma comes before
    // it.
    out_.AppendNumber(counts.identical);
    WriteNumberField("removed", counts.removed);
    WriteNumberField("added", counts.added);
    WriteNumberField("moved", counts.moved);
    out_.Append("},\n");
}

void CJsonReport::WriteMessages(const QStringList& messages)
{
    out_.Append("  \"messages\": [");
    for (qsizetype i = 0; i < messages.size(); ++i) {
        if (i > 0)
            out_.Append(", ");
        const QByteArray text = messages[i].toUtf8();
        WriteString(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    }
    out_.Append("],\n");
}

void CJsonReport::WriteBlocks(const CDiffDoc& doc)
{
    out_.Append("  \"blocks\": [");
    // Keyed by block address, so a move is found for a block only when the engine list holds that
    // same object.
    std::unordered_map<const DIFF_BLOCK*, int> editedMoves;
    if (doc.Comparison()) {
        for (const CEditedMoves::MOVE& move : doc.Comparison()->EditedMoves())
            for (const DIFF_BLOCK* block : move.blocks)
                editedMoves.emplace(block, move.id);
    }
    // The shown lists keep the ids of the engine's removed and added blocks.
    std::unordered_set<int> unimportant;
    if (doc.Comparison() && doc.Comparison()->HasUnimportant()) {
        for (const DIFF_BLOCK* block : doc.allList().Blocks()) {
            if (doc.Comparison()->IsUnimportant(*block))
                unimportant.insert(block->id * 2 + block->side());
        }
    }
    bool listed = false;
    for (const DIFF_BLOCK* block : EngineList(doc).Blocks()) {
        // Blocks of zero or negative length never appear, and brief mode also drops common blocks.
        if (block->length <= 0 || (brief_ && block->IsCommon()))
            continue;
        // Each block goes on its own line, with a comma before every one after the first.
        out_.Append(listed ? ",\n    " : "\n    ");
        const auto move = editedMoves.find(block);
        WriteBlock(*block, move == editedMoves.end() ? -1 : move->second,
                   block->kind == BlockKind::Unmatched &&
                       unimportant.count(block->id * 2 + block->side()) != 0);
        listed = true;
    }
    // With no block listed the array closes at once as "[]".
    out_.Append(listed ? "\n  ]\n" : "]\n");
}

void CJsonReport::WriteBlock(const DIFF_BLOCK& block, int editedMove, bool unimportant)
{
    out_.Append("{\"id\": ");
    out_.AppendNumber(block.id);
    out_.Append(", \"kind\": ");
    WriteString(KindName(block.kind));
    WriteNumberField("length", block.length);
    // A common block has a position in each file; any other block has one side and one position in
    // that side's file.
    if (block.IsCommon()) {
        WriteNumberField("posA", block.posA());
        WriteNumberField("posB", block.posB());
    } else {
        WriteNumberField("side", block.side());
        WriteNumberField("pos", block.pos());
    }
    // -1 stands for no edited move, so the field is written only for an id of 0 or more.
    if (editedMove >= 0)
        WriteNumberField("edited_move", editedMove);
    if (unimportant)
        out_.Append(", \"unimportant\": true");
    out_.Append('}');
}

// Writes ", \"key\": value", the form of every field after an object's first.
void CJsonReport::WriteNumberField(std::string_view key, long long value)
{
    // Used for every field but an object's first, so the comma always comes first.
    out_.Append(", ");
    WriteString(key);
    out_.Append(": ");
    out_.AppendNumber(value);
}

void CJsonReport::WriteString(std::string_view utf8)
{
    // Every string value and key goes through CJsonText's quoting and escaping.
    CJsonText::AppendString(out_, utf8);
}
