/*
 * Writes the completion scripts for bash and zsh, and the list of fonts those scripts ask for
 * while the user types. Both scripts are generated by walking Commands() and its option tables, so
 * a new command or option is completed without a change here. The path is the same for both: the
 * loop over the commands collects shell case branches in strings, with helpers turning an option's
 * ValueKind and choices into shell code, and these strings are then set into a fixed script text.
 * At completion time the scripts run the tool again with "--completion fonts", passing the folder
 * of --cache-dir if one was typed.
 */
#include "Completion.h"

#include "Commands.h"
#include "draw/OutputFormat.h"

#include "font/CachePaths.h"
#include "font/FontNames.h"
#include "font/StrokeFont.h"

#include <string_view>

namespace {

// An option's names as the shell sees them: "--output -o".
std::vector<std::string> Names(const OptionSpec& spec)
{
    // The long name comes first, then the short one if there is one.
    std::vector<std::string> names{std::string(spec.longName)};
    if (!spec.shortName.empty())
        names.emplace_back(spec.shortName);
    return names;
}

std::string Joined(const std::vector<std::string>& words, const char* separator)
{
    std::string text;
    // The separator is left out while the text is still empty, so none stands at the start.
    for (const std::string& word : words)
        text += (text.empty() ? "" : separator) + word;
    return text;
}

// The extensions of a drawing's formats, as bash's extended glob and zsh's
// alternatives: "svg|pdf|png|...".
std::string ExtensionAlternatives()
{
    std::string alternatives(FormatExtensions());
    for (char& c : alternatives)
        if (c == ' ')
            c = '|';
    return alternatives;
}

// A text inside single quotes of either shell.
std::string SingleQuoted(std::string_view text)
{
    // Single quotes have no escape inside them, so a quote in the text closes the string, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string CommandNames()
{
    // BashCompletion sets this list between single quotes as it is, and compgen splits it at
    // spaces, so a command's name must hold neither.
    std::vector<std::string> names;
    for (const CommandInfo& command : Commands())
        names.emplace_back(command.name);
    return Joined(names, " ");
}

// How bash completes the value of the option.
std::string BashValue(const OptionSpec& spec)
{
    // The result must be a single shell command, because the caller puts "; return ;;" after it.
    // Without a default label, a compiler can warn when a new ValueKind has no case here.
    switch (spec.kind)
    {
    case ValueKind::Folder:
        return "_filedir -d";
    case ValueKind::File:
        return "_filedir '" + ExtensionAlternatives() + "'";
    case ValueKind::Font:
        // The quotes keep the choices as one argument, $1 of the shell function, even when there
        // are none.
        return "_lumarint_fonts_fonts " + SingleQuoted(spec.choices);
    case ValueKind::Text:
        break;
    }
    // For --align and a typed "c" this offers "center" out of 'left center right'.
    if (!spec.choices.empty())
        return "COMPREPLY=($(compgen -W " + SingleQuoted(spec.choices) + " -- \"$cur\"))";
    return ":"; // a number or a free text: nothing to offer
}

} // namespace

std::vector<std::string> FontCompletions(const CachePaths& paths)
{
    // The numbers come first and need no names file. The scripts split the tool's answer at line
    // breaks, so a font's name may hold spaces.
    std::vector<std::string> fonts;
    for (int font = 0; font < CStrokeFont::kFonts; ++font)
        fonts.push_back(std::to_string(font));
    // A damaged names file gives no names here, and no warning: a shell's
    // completion prints nothing of its own.
    if (const Result<CFontNames> names = ReadFontNames(FontNamesPath(paths)))
        for (const FontName& name : names->Entries())
            fonts.push_back(name.name);
    return fonts;
}

std::string BashCompletion()
{
    // One string for each case statement of the script: the values by command and previous word,
    // the options by command, and the operand files by command.
    std::string valueCases, optionCases, operandCases;
    for (const CommandInfo& command : Commands())
    {
        const std::string name = command.name;
        std::vector<std::string> options;
        for (const OptionSpec& spec : command.options)
        {
            const std::vector<std::string> names = Names(spec);
            options.insert(options.end(), names.begin(), names.end());
            // A flag is offered as an option but gets no value branch, so the word after it is
            // completed as usual.
            if (spec.valueName.empty())
                continue;
            // The patterns are quoted because they hold a space. The --output of convert gives
            // 'convert --output'|'convert -o') _filedir -d; return ;;
            std::vector<std::string> patterns;
            for (const std::string& option : names)
                patterns.push_back("'" + name + " " + option + "'");
            valueCases += "        " + Joined(patterns, "|") + ") " + BashValue(spec) + "; return ;;\n";
        }
        optionCases += "            " + name + ") options='" + Joined(options, " ") + "' ;;\n";
        // operandExtensions is dereferenced here and so must not be null; "" means that no files
        // are offered as operands.
        if (*command.operandExtensions)
            operandCases += "    " + name + ") _filedir '" + command.operandExtensions + "' ;;\n";
    }

    // In the script, _init_completion -s splits "--font=ti" so that prev is --font and cur is ti,
    // and one value branch serves both ways of writing a value. After the case, "$split && return"
    // stops a value without a branch from being completed as an operand. The loop that looks for
    // "--" leaves i below cword when it finds one, which skips values and options and goes
    // straight to the operands. The helpers _init_completion, _filedir and dequote come from the
    // bash-completion package, which has to be loaded.
    return "# bash completion for lumarint-fonts, made by 'lumarint-fonts --completion bash'\n"
           "# from the tool's own option tables.\n"
           "\n"
           "# The fonts, as the tool lists them for the caches in use, and the words in $1.\n"
           "_lumarint_fonts_fonts()\n"
           "{\n"
           "    local tool=${words[0]} folder= i\n"
           "    [[ $tool == */* && -x $tool ]] || tool=lumarint-fonts\n"
           "    for ((i = 2; i < cword; i++)); do\n"
           "        case ${words[i]} in\n"
           "        --cache-dir) folder=${words[i + 1]} ;;\n"
           "        --cache-dir=*) folder=${words[i]#--cache-dir=} ;;\n"
           "        esac\n"
           "    done\n"
           "    local IFS=$'\\n' font typed=$cur\n"
           "    [[ $cur == *[\\\\\\\"\\']* ]] && typed=$(dequote \"$cur\")\n"
           "    local -a fonts\n"
           "    mapfile -t fonts < <(\"$tool\" --completion fonts ${folder:+\"$folder\"} 2>/dev/null)\n"
           "    # Names may have spaces: each offered as one word, escaped; any case.\n"
           "    for font in $1 \"${fonts[@]}\"; do\n"
           "        [[ ${font,,} == \"${typed,,}\"* ]] && COMPREPLY+=(\"$(printf '%q' \"$font\")\")\n"
           "    done\n"
           "}\n"
           "\n"
           "_lumarint_fonts()\n"
           "{\n"
           "    local cur prev words cword split\n"
           "    _init_completion -s || return\n"
           "\n"
           "    if ((cword == 1)); then\n"
           "        COMPREPLY=($(compgen -W '" +
           CommandNames() +
           " --help -h --version' -- \"$cur\"))\n"
           "        return\n"
           "    fi\n"
           "    local command=${words[1]} i\n"
           "    # After --, every word is a file or the text.\n"
           "    for ((i = 2; i < cword; i++)); do\n"
           "        [[ ${words[i]} == -- ]] && break\n"
           "    done\n"
           "    if ((i == cword)); then\n"
           "        case \"$command $prev\" in\n" +
           valueCases +
           "        esac\n"
           "        $split && return\n"
           "        if [[ $cur == -* ]]; then\n"
           "            local options=\n"
           "            case $command in\n" +
           optionCases +
           "            esac\n"
           "            COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
           "            return\n"
           "        fi\n"
           "    fi\n"
           "    case $command in\n" +
           operandCases +
           "    esac\n"
           "}\n"
           "complete -F _lumarint_fonts lumarint-fonts\n";
}

namespace {

// A description in zsh's _arguments: the help's first line, its brackets
// and colons escaped.
std::string ZshDescription(std::string_view help)
{
    std::string text;
    // With no line break, find gives npos and the whole help is taken. "px, mm or in: the unit"
    // becomes "px, mm or in\: the unit"; an unescaped ']' would end the description early.
    for (const char c : help.substr(0, help.find('\n')))
    {
        if (c == '[' || c == ']' || c == ':' || c == '\\')
            text += '\\';
        text += c;
    }
    return text;
}

// The part of an _arguments spec after the description: ":VALUE:ACTION".
std::string ZshValue(const OptionSpec& spec)
{
    std::string action;
    switch (spec.kind)
    {
    case ValueKind::Folder:
        action = "_files -/";
        break;
    case ValueKind::File:
        action = "_files -g \"*.(#i)(" + ExtensionAlternatives() + ")(-.)\"";
        break;
    case ValueKind::Font:
        // The choices are not quoted here, so the shell function gets them as separate arguments
        // and reads them with "$@".
        action = "_lumarint_fonts_fonts " + std::string(spec.choices);
        break;
    case ValueKind::Text:
        // To _arguments, a single space as the action means showing the value's name as a message
        // and offering nothing; words in parentheses are the matches to offer.
        action = spec.choices.empty() ? " " : "(" + std::string(spec.choices) + ")";
        break;
    }
    return ":" + std::string(spec.valueName) + ":" + action;
}

} // namespace

std::string ZshCompletion()
{
    std::string commands, commandCases;
    for (const CommandInfo& command : Commands())
    {
        // _describe expects "name:description", as in 'info:show what the font caches hold'.
        commands += "      " + SingleQuoted(std::string(command.name) + ":" + command.summary) + "\n";
        std::string specs;
        for (const OptionSpec& spec : command.options)
        {
            const std::vector<std::string> names = Names(spec);
            // The list in parentheses names what is no longer offered once this option is typed.
            // An option excludes both its names, in line with the parser's refusal of one given
            // twice; --help excludes the other options and the operands too.
            const std::string exclusions = spec.longName == "--help" ? "(- *)" : "(" + Joined(names, " ") + ")";
            for (const std::string& name : names)
            {
                // Two characters, as in "-o", mark a short name. The '=' after a long name lets
                // the value follow an equals sign or stand in the next word, the two forms
                // ParseCommandArgs reads.
                std::string option = name;
                if (!spec.valueName.empty())
                    option += name.size() == 2 ? "+" : "=";
                // For the -o of convert this begins '(--output -o)-o+[the folder to write and ends
                // with :DIR:_files -/'. The quoting is done last, over the whole spec, so that the
                // help and the action need none of their own.
                specs += " \\\n        " +
                         SingleQuoted(exclusions + option + "[" + ZshDescription(spec.help) + "]" +
                                      (spec.valueName.empty() ? "" : ZshValue(spec)));
            }
        }
        // File operands may repeat, hence '*'. A command with operands but no extension takes a
        // text, for which only a message is shown; one without operands gets no operand spec.
        if (*command.operandExtensions)
            specs += " \\\n        " + SingleQuoted(std::string("*:file:_files -g \"*.(#i)") +
                                                     command.operandExtensions + "(-.)\"");
        else if (command.maxOperands > 0)
            specs += " \\\n        '1:text: '";
        // -S stops offering options after "--", as the parser stops reading them there.
        commandCases += "    " + std::string(command.name) + ")\n      _arguments -S" + specs + " && ret=0\n      ;;\n";
    }

    // In the script, '*::argument' cuts words down to the command and what follows it. That is why
    // tool is saved from $words[1] before _arguments runs, and why the loop over the words starts
    // at 2, just after the command. The fonts function sees tool because zsh's locals are visible
    // in the functions called. The (f) flag splits the tool's answer at line breaks only, and the
    // -M rule makes the match ignore case.
    return "#compdef lumarint-fonts\n"
           "# zsh completion for lumarint-fonts, made by 'lumarint-fonts --completion zsh'\n"
           "# from the tool's own option tables.\n"
           "\n"
           "# The fonts, as the tool lists them for the caches in use, and the words given.\n"
           "_lumarint_fonts_fonts() {\n"
           "  local folder i\n"
           "  for ((i = 2; i < CURRENT; i++)); do\n"
           "    case $words[i] in\n"
           "      --cache-dir) folder=$words[i+1] ;;\n"
           "      --cache-dir=*) folder=${words[i]#--cache-dir=} ;;\n"
           "    esac\n"
           "  done\n"
           "  local -a fonts\n"
           "  fonts=(\"$@\" ${(f)\"$($tool --completion fonts ${folder:+\"$folder\"} 2>/dev/null)\"})\n"
           "  _wanted fonts expl font compadd -M 'm:{a-zA-Z}={A-Za-z}' -a fonts\n"
           "}\n"
           "\n"
           "_lumarint-fonts() {\n"
           "  local tool=$words[1] curcontext=$curcontext state line ret=1\n"
           "  [[ $tool == */* && -x $tool ]] || tool=lumarint-fonts\n"
           "  _arguments -C \\\n"
           "    '(- *)'{-h,--help}'[show the help]' \\\n"
           "    '(- *)--version[show the version]' \\\n"
           "    '1:command:->command' \\\n"
           "    '*::argument:->argument' && ret=0\n"
           "  case $state in\n"
           "  command)\n"
           "    local -a commands=(\n" +
           commands +
           "    )\n"
           "    _describe -t commands command commands && ret=0\n"
           "    ;;\n"
           "  argument)\n"
           "    curcontext=${curcontext%:*:*}:lumarint-fonts-$line[1]:\n"
           "    case $line[1] in\n" +
           commandCases +
           "    esac\n"
           "    ;;\n"
           "  esac\n"
           "  return ret\n"
           "}\n"
           "\n"
           "_lumarint-fonts \"$@\"\n";
}
