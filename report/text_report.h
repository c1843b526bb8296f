#pragma once

#include "presentation/content_kind.h"
#include "presentation/row_model.h"

#include <QStringList>

#include <string_view>

class CDiffDoc;
class COutputBuffer;

// The composite listing of a result, as the window's composite view shows it:
// the two files' names, then one row per line of a text file, or per 16
// bytes of a binary file, each marked with how it differs; then a summary
// line and the document's messages.
class CTextReport
{
public:
    // brief: leave out the identical rows. terminal: the output is a
    // terminal, where control bytes in lines are escaped (CVisibleText);
    // elsewhere lines are written byte for byte.
    CTextReport(COutputBuffer& out, bool color, bool brief, bool terminal);

    // Each text row starts with the line numbers of both files (blank where
    // the row is not in that file), as the window's composite view shows
    // them. Hex rows have their offsets anyway.
    void ShowLineNumbers(bool show) { lineNumbers_ = show; }

    void Write(const CDiffDoc& doc, const QStringList& messages);

private:
    void WriteHeader(const CDiffDoc& doc);
    void WriteName(const std::string& name);
    void WriteRun(const CRowModel& rows, const CRowModel::RUN& run);
    void WriteLineNumbers(const CRowModel::RUN& run, long long pos);
    void WriteLineText(std::string_view line);
    void WriteHexRow(const unsigned char* bytes, long long offset, int count);
    void BeginRow(ContentKind kind, bool unimportant = false);
    void EndRow();
    void WriteSummary(const CDiffDoc& doc);
    void WriteMessages(const QStringList& messages);

    COutputBuffer& out_;
    bool color_;
    bool brief_;
    bool terminal_;
    bool lineNumbers_ = false;
    // Digits of the largest line number, when they are shown.
    int numberWidth_ = 1;
    // The row being written started a colour that its end must reset.
    bool rowColored_ = false;
};
