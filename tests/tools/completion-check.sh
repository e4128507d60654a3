#!/bin/bash
# Runs the shells' completion functions the build wrote, as bash calls
# them on a TAB (bash-completion's own helpers loaded): the commands, every
# option of every command that its --help lists, choices, fonts, folders
# and files of the right extensions, nothing after "--"; then zsh's
# completion, driven in a pseudo-terminal, for a command and a choice.
# Usage: completion-check.sh TOOL COMPLETION_DIR [PROGRAM]
set -u
tool=$(realpath "$1")
dir=$2
program=${3:+$(realpath "$3")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

source /usr/share/bash-completion/bash_completion || { echo "no bash-completion"; exit 1; }
source "$dir/bash/lumarint-fonts"
[ -z "$program" ] || source "$dir/bash/lumarint"

# The candidates for LINE, completed at its end, one a line, sorted. The
# tool is the one built, so that the fonts come from it.
candidates() {
  local line="$tool ${1#* }" function=$2
  COMP_LINE=$line
  COMP_POINT=${#line}
  # Words split at spaces but escaped ones, as readline splits them.
  local escaped=${line//\\ /$'\x1f'}
  read -ra COMP_WORDS <<<"$escaped"
  COMP_WORDS=("${COMP_WORDS[@]//$'\x1f'/\\ }")
  [[ $line == *' ' ]] && COMP_WORDS+=('')
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  "$function"
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | LC_ALL=C sort
}

# Each case: the line after the program's name, then the candidates
# expected, exactly ("..." ends a list that may go on).
check() {
  local line=$1 expected=$2 function=${3:-_lumarint_fonts}
  local got
  got=$(cd "$work" && candidates "lumarint-fonts $line" "$function" | tr '\n' ' ')
  got=${got% }
  if [[ $expected == *' ...' ]]; then
    [[ "$got " == "${expected% ...} "* ]] || fail "'$line': got '$got', expected '$expected'"
  else
    [[ $got == "$expected" ]] || fail "'$line': got '$got', expected '$expected'"
  fi
}

mkdir -p "$work/files/sub" "$work/caches"
touch "$work/files/strokes.csv" "$work/files/CHART.CSV" "$work/files/notes.txt" \
      "$work/files/rowmans.jhf" "$work/files/old.svg" "$work/files/plot.NC"

check "" "--help --version -h convert import info render sheet text"
check "te" "text"
check "text --al" "--align"
check "text --align " "center left right"
check "text --align=c" "center"
check "text --spacing m" "mono"
check "sheet --unit " "in mm px"
check "render --format " "gcode hpgl pdf png svg"
check "text --font 1" "1 10 11"
check "sheet --font " "0 1 10 11 2 3 4 5 6 7 8 9 all"
check "sheet --font A" "all"
check "text --size " ""
check "import --" "--cache-dir --help --wait"
check "text -- --al" ""
check "import files/" "files/CHART.CSV files/strokes.csv files/sub"
check "convert files/" "files/rowmans.jhf files/sub"
check "convert -o files/" "files/sub"
check "text --cache-dir files/" "files/sub"
check "text hi -o files/" "files/old.svg files/plot.NC files/sub"
check "info " ""
# Names from the names file beside the caches, in any case, escaped.
mkdir -p "$work/named"
printf '3\tTimes Roman\ttimesr.jhf\tLatin\n4\tTimes Italic\ttimesi.jhf\tLatin\n10\tGreek\tgreek.jhf\tGreek\n' \
  >"$work/named/Hershey.names"
check "text --cache-dir named --font ti" 'Times\ Italic Times\ Roman'
check "sheet --cache-dir=named --font Times\\ R" 'Times\ Roman'
check "text --cache-dir named --font g" 'Greek'
check "text --font Ti" ""

# Every option of every command's help is completed for that command, and
# every command of the tool's help.
commands=$("$tool" --help | awk '/^Commands:/ { on = 1; next } /^$/ { on = 0 } on && /^  [a-z]/ { print $1 }')
[ "$(echo "$commands" | LC_ALL=C sort | tr '\n' ' ')" = "convert import info render sheet text " ] \
  || fail "the tool's help lists other commands: $commands"
for command in $commands; do
  listed=$("$tool" "$command" --help | grep -oE '^  (-[a-z], )?--[a-z-]+' | grep -oE -- '-[a-z-]+' | LC_ALL=C sort)
  offered=$(cd "$work" && candidates "lumarint-fonts $command -" _lumarint_fonts)
  [ "$listed" = "$offered" ] || fail "$command: its help lists $(echo $listed), the completion offers $(echo $offered)"
done

if [ -n "$program" ]; then
  check "--h" "--help --help-all" _lumarint
  check "-platform " "" _lumarint
  check "files/o" "files/old.svg" _lumarint
  # Every option --help-all lists, Qt's (one dash) with two dashes too.
  listed=$("$program" --help-all | grep -oE '^  (-[a-z], )?-?-[a-z][a-z-]*' | grep -oE -- '-?-[a-z][a-z-]*' |
           sed -E 's/^-([a-z]{2,})/-\1\n--\1/' | LC_ALL=C sort)
  offered=$(cd "$work" && candidates "lumarint -" _lumarint)
  [ "$listed" = "$offered" ] || fail "lumarint: its help lists $(echo $listed), the completion offers $(echo $offered)"
fi

[ "$failures" -eq 0 ] && echo "bash completion: all cases as expected"

zsh -f "$(dirname "$0")/zsh-completion-check.zsh" "$dir/zsh" "$(dirname "$tool")" "$work/named" \
  ${program:+"$(dirname "$program")"} || failures=$((failures + 1))
[ "$failures" -eq 0 ]
