#include "document/comparison_messages.h"

#include "document/file_comparer.h"
#include "document/file_comparison.h"
#include "document/input_check.h"
#include "document/path_text.h"
#include "engine/text_buf.h"

namespace {

// Files told apart only by how their lines end are told which ends they
// have, when the names of their kinds differ (stray CR bytes around a line
// make no other kind); otherwise the options ignore what differs.
QString NoRelevantDifferences(const CFileComparison& comparison)
{
    if (comparison.Only() == OnlyDifference::LineEnds) {
        const auto endsOf = [](const CDiffBuf* buffer) {
            return QLatin1String(
                CTextBuf::NameOf(static_cast<const CTextBuf&>(*buffer).GetLineEnds()));
        };
        const QLatin1String first = endsOf(comparison.firstBuf());
        const QLatin1String second = endsOf(comparison.secondBuf());
        if (first != second)
            return QStringLiteral("The files differ only in their line ends (%1 / %2)")
                .arg(first, second);
    }
    return QStringLiteral("The files are not identical,\nbut contains no relevant differences!");
}

} // namespace

QStringList CComparisonMessages::After(const CFileComparison& comparison)
{
    QStringList messages;
    for (const std::string& path : comparison.EmptyInputs())
        messages.append(QStringLiteral("%1 is empty!").arg(PathText(path)));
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
        break;
    }
    return messages;
}

QString CComparisonMessages::For(const INPUT_ERROR& error)
{
    return PathText(CInputCheck::FailedToRead(error.path) + "\n");
}
