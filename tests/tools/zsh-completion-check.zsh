#!/usr/bin/zsh -f
# zsh's completion of the programs, as a person gets it: an interactive zsh
# in a pseudo-terminal with the build's completion functions in its fpath,
# a line typed and a TAB pressed; what the shell then shows (the line
# completed, or the list of matches) must hold the words expected.
# Usage: zsh-completion-check.zsh COMPLETION_DIR TOOL_DIR NAMED_CACHES [PROGRAM_DIR]
zmodload zsh/zpty || { print "no zsh/zpty"; exit 1 }
setopt extendedglob
dir=$1
named=$3
path=($2 ${4:-} $path)
failures=0

zpty shell zsh -f -i
# What the shell shows, escape sequences removed, once WANT appears in it
# (or after 5 seconds).
shown() {
  local want=$1 chunk all= i
  for ((i = 0; i < 50; i++)); do
    while zpty -r -t shell chunk; do all+=$chunk; done
    [[ ${all//$'\e'\[[0-9;?]#[a-zA-Z]/} == *$~want* ]] && break
    sleep 0.1
  done
  print -r -- ${${all//$'\e'\[[0-9;?]#[a-zA-Z]/}//$'\r'/}
}
zpty -w shell "unsetopt beep; PS1='%% '; LISTMAX=0; fpath=($dir \$fpath); path=($path); autoload -Uz compinit; compinit -u -D; print READY\$((6*7))"
shown READY42 >/dev/null

# The line typed, a TAB, and the words that must then be shown.
check() {
  local line=$1 word out
  shift
  zpty -w -n shell "$line"$'\t'
  out=$(shown "*${(b)@[-1]}")
  for word in $@; do
    [[ $out == *"$word"* ]] || { print -r "FAIL: zsh, '$line': '$word' not shown in: $out"; ((failures++)) }
  done
  # Kill the line, and wait for a command's output to start afresh.
  zpty -w -n shell $'\x15'
  zpty -w shell 'print DONE$((6*7))'
  shown DONE42 >/dev/null
}

check "lumarint-fonts te" "lumarint-fonts text "
check "lumarint-fonts text --align " center left right
check "lumarint-fonts sheet --font " 0 11 all
check "lumarint-fonts text --for" "--format"
check "lumarint-fonts render --format " gcode hpgl pdf png svg
check "lumarint-fonts text --cache-dir $named --font Times\\ " "Times\\ Italic" "Times\\ Roman"
[[ -z ${4:-} ]] || check "lumarint --help-" "--help-all"
zpty -d shell

((failures == 0)) || exit 1
print "zsh completion: all cases as expected"
