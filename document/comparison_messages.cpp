#include "document/comparison_messages.h"

#include "document/file_comparer.h"
#include "document/file_comparison.h"
#include "document/input_check.h"
#include "document/path_text.h"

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
        messages.append(
            QStringLiteral("The files are not identical,\nbut contains no relevant differences!"));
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
