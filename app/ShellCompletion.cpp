#include "ShellCompletion.h"

namespace {

// An option's names as typed: "-h", "--help".
QStringList Typed(const QCommandLineOption& option)
{
    QStringList typed;
    for (const QString& name : option.names())
        typed << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    return typed;
}

QString Bash(const QList<QCommandLineOption>& options)
{
    QStringList words;
    for (const QCommandLineOption& option : options)
        words << Typed(option);
    return QStringLiteral("# bash completion for lumarint, made by 'lumarint --completion bash' from the\n"
                          "# program's own command line.\n"
                          "_lumarint()\n"
                          "{\n"
                          "    local cur prev words cword\n"
                          "    _init_completion || return\n"
                          "    if [[ $cur == -* ]]; then\n"
                          "        COMPREPLY=($(compgen -W '%1' -- \"$cur\"))\n"
                          "        return\n"
                          "    fi\n"
                          "    _filedir\n"
                          "}\n"
                          "complete -F _lumarint lumarint\n")
        .arg(words.join(QLatin1Char(' ')));
}

// The description in zsh's _arguments: brackets, colons and quotes escaped.
QString ZshDescription(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    for (const char* special : {"[", "]", ":"})
        text.replace(QLatin1String(special), QStringLiteral("\\") + QLatin1String(special));
    return text.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
}

QString Zsh(const QList<QCommandLineOption>& options)
{
    QString specs;
    for (const QCommandLineOption& option : options)
        for (const QString& name : Typed(option))
            specs += QStringLiteral(" \\\n  '(- *)%1[%2]'").arg(name, ZshDescription(option.description()));
    return QStringLiteral("#compdef lumarint\n"
                          "# zsh completion for lumarint, made by 'lumarint --completion zsh' from the\n"
                          "# program's own command line.\n"
                          "_arguments%1 \\\n"
                          "  '1:document:_files'\n")
        .arg(specs);
}

} // namespace

QString ShellCompletion(const QString& shell, const QList<QCommandLineOption>& options)
{
    if (shell == QLatin1String("bash"))
        return Bash(options);
    if (shell == QLatin1String("zsh"))
        return Zsh(options);
    return QString();
}
