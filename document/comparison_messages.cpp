/*
 * Builds the lines shown after a file comparison. Each empty input gets a warning first. Then, for
 * a pair only, a line follows by verdict, and a verdict of no relevant differences names each way
 * the two texts are written differently.
 */
#include "document/comparison_messages.h"

#include "document/file_comparer.h"
#include "document/file_comparison.h"
#include "document/input_check.h"
#include "document/path_text.h"
#include "document/text_encoding.h"
#include "engine/text_buf.h"

namespace {

// Files told apart only by how their text is written are told each way
// their writing differs, the two forms side by side; otherwise the options
// ignore what differs.
QString NoRelevantDifferences(const CFileComparison& comparison)
{
    if (comparison.Only() == OnlyDifference::None)
        return QStringLiteral(
            "The files are not identical,\nbut contains no relevant differences!");
    // Past the None case both buffers are cast to text buffers, so their form and line ends can be
    // read.
    const auto& first = static_cast<const CTextBuf&>(*comparison.firstBuf());
    const auto& second = static_cast<const CTextBuf&>(*comparison.secondBuf());
    QStringList ways;
    const auto add = [&ways](const char* what, const std::string& a, const std::string& b) {
        if (a != b)
            ways.append(QStringLiteral("%1 (%2 / %3)")
                            .arg(QLatin1String(what), QString::fromStdString(a),
                                 QString::fromStdString(b)));
    };
    const std::string form1 = CTextEncoding::Describe(first.Form());
    const std::string form2 = CTextEncoding::Describe(second.Form());
    // With equal encodings, a difference in the described form is named as the byte-order mark;
    // add drops either entry when its two descriptions match.
    if (first.Form().encoding != second.Form().encoding)
        add("encoding", form1, form2);
    else
        add("byte-order mark", form1, form2);
    add("line ends", CTextBuf::NameOf(first.GetLineEnds()), CTextBuf::NameOf(second.GetLineEnds()));
    // With encoding and line ends both differing, this gives "The files differ only in their
    // encoding (A / B) and their line ends (C / D)".
    return QStringLiteral("The files differ only in their %1")
        .arg(ways.join(QStringLiteral(" and their ")));
}

} // namespace

QStringList CComparisonMessages::After(const CFileComparison& comparison)
{
    QStringList messages;
    for (const std::string& path : comparison.EmptyInputs())
        messages.append(QStringLiteral("%1 is empty!").arg(PathText(path)));
    // A single input has no verdict, so only its empty-input warnings are returned.
    if (!comparison.IsPair())
        return messages;
    switch (comparison.verdict()) {
    case Verdict::Identical:
        messages.append(QStringLiteral("The files are identical!"));
        break;
    case Verdict::NoRelevantDifferences:
        messages.append(NoRelevantDifferences(comparison));
        break;
    case Verdict::Different:
        // A real difference adds no line here.
        break;
    }
    return messages;
}

QString CComparisonMessages::For(const INPUT_ERROR& error)
{
    return PathText(CInputCheck::FailedToRead(error.path) + "\n");
}
