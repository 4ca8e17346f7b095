#!/bin/sh
# Lays out a demo program directory: the program, its resource files and
# sample data made by the program's own code.
set -e
build="$1"
demo="$2"
mkdir -p "$demo"
if [ -x "$build/bin/tarvopg" ]; then
  cp "$build/bin/tarvopg" "$demo/tarvopg"
else
  cp "$build/bin/tvdemo" "$demo/tarvopg"
fi
# The command-line tools work on a program directory; beside the program
# they are at hand for it.
for tool in tarvocalc tarvoimport; do
  if [ -x "$build/bin/$tool" ]; then cp "$build/bin/$tool" "$demo/$tool"; fi
done
for f in "$build"/res/*.RES; do [ -f "$f" ] && cp "$f" "$demo/"; done
if [ -x "$build/bin/make_demo_data" ]; then "$build/bin/make_demo_data" "$demo"; fi
# LPT1 appends to a file as without PORTS.INI; LPT2 makes a PDF of each job
# in PDF/ (printer 2 has the plain definition for it). A PORTS.INI of the
# user's stays as it is.
mkdir -p "$demo/PDF"
[ -e "$demo/PORTS.INI" ] || printf 'LPT1=file:LPT1.PRN\nLPT2=pdf:PDF\n' > "$demo/PORTS.INI"
exit 0
