#include "shell/editor_command.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

#include <array>

namespace {

// Editors that go to a line given as "+N" before the file: the vi family,
// Emacs, nano and their kin, and the desktop editors that follow them.
constexpr std::array kPlusLineEditors = {
    "vi",   "vim",  "nvim",  "gvim",        "view",  "vim.basic", "vim.tiny",
    "nano", "pico", "emacs", "emacsclient", "mg",    "jed",       "joe",
    "ne",   "kak",  "micro", "mcedit",      "gedit", "jove",      "elvis",
};

// Editors that open a window of their own and need no terminal.
constexpr std::array kWindowEditors = {
    "gvim",
    "emacs",
    "gedit",
    "kate",
    "kwrite",
    "code",
    "codium",
    "subl",
    "mousepad",
    "pluma",
    "xed",
    "geany",
    "gnome-text-editor",
    "featherpad",
    "leafpad",
    "xedit",
    "zed",
    "lapce",
};

template<std::size_t N> bool Holds(const std::array<const char*, N>& names, const QString& name)
{
    for (const char* known : names) {
        if (name == QLatin1String(known))
            return true;
    }
    return false;
}

} // namespace

QString CEditorCommand::NameOf(const QString& program)
{
    return program.mid(program.lastIndexOf(QLatin1Char('/')) + 1);
}

bool CEditorCommand::TakesPlusLine(const QString& name)
{
    return Holds(kPlusLineEditors, name);
}

bool CEditorCommand::HasWindowOfItsOwn(const QString& name)
{
    return Holds(kWindowEditors, name);
}

std::optional<CEditorCommand::COMMAND> CEditorCommand::Terminal(const ENVIRONMENT& environment)
{
    const QStringList named = QProcess::splitCommand(environment.terminal);
    if (!named.isEmpty())
        return COMMAND{named.front(), named.mid(1) << QStringLiteral("-e")};
    // Debian's choice of terminal first, then those most desktops bring.
    for (const char* terminal :
         {"x-terminal-emulator", "gnome-terminal", "konsole", "xfce4-terminal", "xterm"}) {
        const QString program = QLatin1String(terminal);
        if (!environment.exists || !environment.exists(program))
            continue;
        // gnome-terminal takes the command after "--"; the others after -e.
        const QString run = program == QLatin1String("gnome-terminal") ? QStringLiteral("--")
                                                                       : QStringLiteral("-e");
        return COMMAND{program, {run}};
    }
    return std::nullopt;
}

QString CEditorCommand::FirstWord(const QString& command)
{
    const QString text = command.trimmed();
    if (text.isEmpty())
        return {};
    const QChar first = text.front();
    if (first == QLatin1Char('\'') || first == QLatin1Char('"')) {
        const qsizetype end = text.indexOf(first, 1);
        return text.mid(1, end < 0 ? -1 : end - 1);
    }
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("\\s")));
    return text.left(end < 0 ? text.size() : end);
}

std::optional<CEditorCommand::COMMAND> CEditorCommand::For(const ENVIRONMENT& environment,
                                                           const QString& path, long long line)
{
    // $VISUAL names the full-screen editor, which a desktop program wants;
    // $EDITOR is the fallback, as in every Unix tool that opens one.
    const QString named =
        !environment.visual.trimmed().isEmpty() ? environment.visual : environment.editor;
    const QString name = NameOf(FirstWord(named));
    if (name.isEmpty())
        return std::nullopt;
    // The shell reads the variable, quotes and options included, as git and
    // Debian's sensible-editor have it read; the file follows as arguments,
    // so that its name is never read by the shell.
    QStringList words{QStringLiteral("sh"), QStringLiteral("-c"),
                      named.trimmed() + QStringLiteral(" \"$@\""), QStringLiteral("sh")};
    if (line > 0 && TakesPlusLine(name))
        words << QStringLiteral("+%1").arg(line);
    words << path;
    if (HasWindowOfItsOwn(name))
        return COMMAND{words.front(), words.mid(1)};
    std::optional<COMMAND> terminal = Terminal(environment);
    if (!terminal)
        return std::nullopt;
    terminal->arguments << words;
    return terminal;
}

CEditorCommand::ENVIRONMENT CEditorCommand::OfThisProcess()
{
    const QProcessEnvironment process = QProcessEnvironment::systemEnvironment();
    return {process.value(QStringLiteral("VISUAL")), process.value(QStringLiteral("EDITOR")),
            process.value(QStringLiteral("TERMINAL")), [](const QString& program) {
                return !QStandardPaths::findExecutable(program).isEmpty();
            }};
}
