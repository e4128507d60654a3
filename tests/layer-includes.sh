#!/bin/sh
# The layers' includes: nothing in tools/ or bench/ includes from app/, the
# program includes nothing from tools/, and the drawing library nothing
# from the command line, the program or Qt. An include names a layer's
# file as "layer/File.h", or bare when that layer's folder is on the
# include path and the file is not the including file's neighbour.
#   layer-includes.sh SOURCE_DIR
root=$1
status=0

# forbid FOLDER LAYER: FOLDER's files include nothing of LAYER.
forbid() {
  for file in $(find "$root/$1" -name '*.h' -o -name '*.cpp'); do
    dir=$(dirname "$file")
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file" | while read -r name; do
      case $name in
        "$2"/*) echo "$file includes $name, of $2/" ;;
        */*) ;;
        *) [ ! -e "$dir/$name" ] && [ -e "$root/$2/$name" ] && echo "$file includes $name, of $2/" ;;
      esac
    done
  done
}

found=$( { forbid tools app; forbid bench app; forbid app tools;
           forbid draw tools; forbid draw app; forbid draw qtrender; } 2>&1)
if [ -n "$found" ]; then
  echo "$found"
  status=1
fi
# No Qt header in the drawing library.
if grep -rnE '#[[:space:]]*include[[:space:]]*<Q' "$root/draw"; then
  status=1
fi
exit $status
