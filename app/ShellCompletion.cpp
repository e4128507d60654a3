/*
 * Turns a list of command-line options into the text of a bash or zsh completion script.
 * ShellCompletion picks the generator by the shell's name; Bash gathers the option names into two
 * word lists, while Zsh writes one argument spec for each name. Nothing is run or written to disk
 * here, the script is only returned.
 */
#include "ShellCompletion.h"

namespace {

QString Bash(const QList<CompletedOption>& options)
{
    // words holds what is offered after a dash; valued holds the names after which the script
    // offers nothing. Options -o and --out with a value give the case pattern "-o|--out".
    QStringList words, valued;
    for (const CompletedOption& option : options)
    {
        words << option.names;
        if (!option.valueName.isEmpty())
            valued << option.names;
    }
    return QStringLiteral("# bash completion for lumarint, made by 'lumarint --completion bash' from the\n"
                          "# program's own command line.\n"
                          "_lumarint()\n"
                          "{\n"
                          "    local cur prev words cword\n"
                          "    _init_completion || return\n"
                          "    case $prev in\n"
                          "    %1) return ;; # a value of the option's own\n"
                          "    esac\n"
                          "    if [[ $cur == -* ]]; then\n"
                          "        COMPREPLY=($(compgen -W '%2' -- \"$cur\"))\n"
                          "        return\n"
                          "    fi\n"
                          "    _filedir\n"
                          "}\n"
                          "complete -F _lumarint lumarint\n")
        .arg(valued.join(QLatin1Char('|')), words.join(QLatin1Char(' ')));
}

// A text inside _arguments' brackets, in single quotes: brackets, colons
// and backslashes escaped, quotes closed and opened again.
QString ZshText(QString text)
{
    // Backslashes go first, or those added for the brackets and colons would be doubled too. "a:b"
    // becomes "a\:b", and "don't" becomes "don'\''t".
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    for (const char* special : {"[", "]", ":"})
        text.replace(QLatin1String(special), QStringLiteral("\\") + QLatin1String(special));
    return text.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
}

QString Zsh(const QList<CompletedOption>& options)
{
    QString specs;
    for (const CompletedOption& option : options)
        for (const QString& name : option.names)
        {
            // Help and version end the command line; a value is the option's own.
            const QString value = option.valueName.isEmpty() ? QString()
                                                             : QStringLiteral(":%1: ").arg(ZshText(option.valueName));
            const QString exclusions =
                option.valueName.isEmpty() && name.startsWith(QLatin1String("--h")) ? QStringLiteral("(- *)") : QString();
            // An option -o with the value FILE gives '-o[help]:FILE: '. All four texts go into one
            // arg() call, so a percent sign and digit within the help text are not taken for a
            // place marker.
            specs += QStringLiteral(" \\\n  '%1%2[%3]%4'").arg(exclusions, name, ZshText(option.help), value);
        }
    return QStringLiteral("#compdef lumarint\n"
                          "# zsh completion for lumarint, made by 'lumarint --completion zsh' from the\n"
                          "# program's own command line.\n"
                          "_arguments%1 \\\n"
                          "  '1:document:_files'\n")
        .arg(specs);
}

} // namespace

QString ShellCompletion(const QString& shell, const QList<CompletedOption>& options)
{
    if (shell == QLatin1String("bash"))
        return Bash(options);
    if (shell == QLatin1String("zsh"))
        return Zsh(options);
    // An unknown shell gives an empty string, which the caller can tell from a script. The names
    // are compared with case, so "Bash" is unknown.
    return QString();
}
