/*
 * A table test of CEditorCommand::For, which builds the command that opens a file at a line. It
 * works from VISUAL, EDITOR, a named terminal and a check of which programs exist. Each case fills
 * an ENVIRONMENT, including an exists function that knows only the programs the case lists. The
 * result is compared with the expected COMMAND, or with nullopt when nothing can open the file.
 * PrintTo makes failures show a command as its program and arguments joined by '|'.
 */
#include "shell/editor_command.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// For the messages of failed expectations.
void PrintTo(const CEditorCommand::COMMAND& command, std::ostream* out)
{
    *out
        << (QStringList{command.program} << command.arguments).join(QLatin1Char('|')).toStdString();
}

namespace {

using COMMAND = CEditorCommand::COMMAND;

// Which command opens /p/f.txt at line 12, for the variables a user sets.
TEST(EditorCommandTest, TheEditorTheUserNamedOpensAtTheLine)
{
    struct CASE
    {
        const char* name;
        const char* visual;
        const char* editor;
        const char* terminal;
        std::vector<const char*> installed;
        long long line;
        std::optional<COMMAND> command;
    };
    const QString path = QStringLiteral("/p/f.txt");
    // The shell runs the editor as named, the file after it.
    const auto shell = [&](const char* named, std::initializer_list<QString> after) {
        return QStringList{"sh", "-c", QString::fromUtf8(named) + " \"$@\"", "sh"} +
               QStringList(after);
    };
    // The first word becomes the program and the rest its arguments.
    const auto run = [](QStringList words) { return COMMAND{words.front(), words.mid(1)}; };
    // Blank values count as unset, and VISUAL wins over EDITOR. ed and code --wait get no +N, and
    // gedit and code run without a terminal. A terminal editor with no terminal gives nullopt,
    // gnome-terminal takes -- where others take -e, and a terminal the user names is used even
    // though exists knows nothing.
    const CASE cases[] = {
        {"nothing named", "", "", "", {"x-terminal-emulator"}, 12, std::nullopt},
        {"blanks name nothing", "  ", "", "", {"x-terminal-emulator"}, 12, std::nullopt},
        {"vim in Debian's terminal",
         "",
         "vim",
         "",
         {"x-terminal-emulator", "xterm"},
         12,
         run(QStringList{"x-terminal-emulator", "-e"} + shell("vim", {"+12", path}))},
        {"VISUAL before EDITOR",
         "nano",
         "vim",
         "",
         {"xterm"},
         12,
         run(QStringList{"xterm", "-e"} + shell("nano", {"+12", path}))},
        {"a path and options of its own",
         "/usr/bin/emacsclient -t",
         "",
         "",
         {"xterm"},
         12,
         run(QStringList{"xterm", "-e"} + shell("/usr/bin/emacsclient -t", {"+12", path}))},
        {"an editor that takes no line",
         "ed",
         "",
         "",
         {"xterm"},
         12,
         run(QStringList{"xterm", "-e"} + shell("ed", {path}))},
        {"no line known",
         "vim",
         "",
         "",
         {"xterm"},
         0,
         run(QStringList{"xterm", "-e"} + shell("vim", {path}))},
        {"a window of its own needs no terminal",
         "gedit",
         "",
         "",
         {},
         12,
         run(shell("gedit", {"+12", path}))},
        {"code --wait, which takes no +N",
         "code --wait",
         "",
         "",
         {},
         12,
         run(shell("code --wait", {path}))},
        {"the terminal the user named",
         "vim",
         "",
         "alacritty",
         {},
         3,
         run(QStringList{"alacritty", "-e"} + shell("vim", {"+3", path}))},
        {"gnome-terminal runs what follows --",
         "vim",
         "",
         "",
         {"gnome-terminal"},
         3,
         run(QStringList{"gnome-terminal", "--"} + shell("vim", {"+3", path}))},
        {"no terminal at all", "vim", "", "", {}, 3, std::nullopt},
        {"a quoted path with a blank",
         "'/opt/my editor/vim'",
         "",
         "",
         {"xterm"},
         1,
         run(QStringList{"xterm", "-e"} + shell("'/opt/my editor/vim'", {"+1", path}))},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        CEditorCommand::ENVIRONMENT environment;
        environment.visual = QString::fromUtf8(c.visual);
        environment.editor = QString::fromUtf8(c.editor);
        environment.terminal = QString::fromUtf8(c.terminal);
        const std::vector<const char*> installed = c.installed;
        // The vector is copied into the lambda so it does not depend on the case it came from.
        environment.exists = [installed](const QString& program) {
            for (const char* name : installed) {
                if (program == QLatin1String(name))
                    return true;
            }
            return false;
        };
        EXPECT_EQ(CEditorCommand::For(environment, path, c.line), c.command);
    }
}

} // namespace
