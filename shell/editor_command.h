#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The command that opens a file at a line in the editor the user named in
// $VISUAL or $EDITOR, as terminal programs do: the shell runs the variable
// (it may carry options, "code --wait", and quotes), with "+N" before the
// path where the editor takes a line that way, in a terminal where the
// editor needs one.
class CEditorCommand
{
public:
    struct COMMAND
    {
        QString program;
        QStringList arguments;

        friend bool operator==(const COMMAND&, const COMMAND&) = default;
    };

    // What the command is made of: the two variables as set (empty when
    // not), $TERMINAL likewise, and a way to find a program on the PATH
    // (QStandardPaths::findExecutable in the window).
    struct ENVIRONMENT
    {
        QString visual;
        QString editor;
        QString terminal;
        std::function<bool(const QString& program)> exists;
    };

    // The command for a file and a 1-based line (0: no line); none when
    // neither variable names an editor, or an editor that needs a terminal
    // finds none.
    static std::optional<COMMAND> For(const ENVIRONMENT& environment, const QString& path,
                                      long long line);

    // The environment of this process.
    static ENVIRONMENT OfThisProcess();

private:
    // The command's first word, quotes taken off.
    static QString FirstWord(const QString& command);
    // The editor's name without its folder: "vim" of "/usr/bin/vim".
    static QString NameOf(const QString& program);
    static bool TakesPlusLine(const QString& name);
    static bool HasWindowOfItsOwn(const QString& name);
    // The terminal program and the arguments that run a command in it.
    static std::optional<COMMAND> Terminal(const ENVIRONMENT& environment);
};
