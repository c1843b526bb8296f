/*
 * Compiles the user's patterns once in the constructor, then answers per line, through Takes,
 * whether a line is blank or matches any pattern; Problem compiles one pattern again just to
 * explain why it is not valid.
 */
#include "document/line_filter.h"

#include "engine/text_buf.h"

#include <QString>

#include <algorithm>

namespace {

// \w, \d and the case of letters as Unicode has them, since lines are read
// decoded.
constexpr QRegularExpression::PatternOptions kOptions =
    QRegularExpression::UseUnicodePropertiesOption;

} // namespace

CLineFilter::CLineFilter(const std::vector<std::string>& patterns, bool blankLines)
    : blankLines_(blankLines)
{
    for (const std::string& pattern : patterns) {
        QRegularExpression expression(QString::fromStdString(pattern), kOptions);
        // An invalid pattern is dropped without a word here; the caller learns why only through
        // Problem.
        if (expression.isValid())
            patterns_.push_back(std::move(expression));
    }
}

bool CLineFilter::Takes(std::string_view line) const
{
    // Checked on raw bytes before any decoding, so blank lines never reach a regular expression;
    // an empty line counts as blank.
    if (blankLines_ && std::all_of(line.begin(), line.end(), [](char c) {
            return CTextBuf::IsBlank(static_cast<unsigned char>(c));
        }))
        return true;
    if (patterns_.empty())
        return false;
    // Decoded as UTF-8 only once a pattern must be tried.
    const QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    return std::any_of(
        patterns_.begin(), patterns_.end(),
        [&text](const QRegularExpression& pattern) { return pattern.match(text).hasMatch(); });
}

std::string CLineFilter::Problem(const std::string& pattern)
{
    const QRegularExpression expression(QString::fromStdString(pattern), kOptions);
    if (expression.isValid())
        return {};
    // The offset counts UTF-16 units from 0; users count characters from 1.
    return expression.errorString().toStdString() + " at character " +
           std::to_string(expression.patternErrorOffset() + 1);
}
