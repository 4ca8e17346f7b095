#!/bin/sh
# Lays out a seed corpus for every fuzz target in CORPUS_DIR/<target>/: the
# demo program directory's files, made by the program's own code
# (make_demo_data and the resource compiler of BUILD_DIR), the files kept
# beside the targets (stored desktops, inputs that once showed a fault),
# and small port and drive tables.
# Usage: tools/make_fuzz_corpus.sh BUILD_DIR CORPUS_DIR
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
corpus="$2"
[ -n "$build" ] && [ -n "$corpus" ] || { echo "usage: $0 BUILD_DIR CORPUS_DIR" >&2; exit 2; }
demo="$(mktemp -d)"
trap 'rm -rf "$demo"' EXIT
"$build/bin/make_demo_data" "$demo"
cp "$build"/res/*.RES "$demo/"

seed() {  # seed TARGET FILE...
  mkdir -p "$corpus/$1"
  t="$1"
  shift
  for f in "$@"; do cp "$f" "$corpus/$t/"; done
}
seed company_master_fuzz "$demo"/*.MAN/FISTAMM.GST
seed settings_file_fuzz "$demo/TARVOPG.CFG"
seed multiplier_store_fuzz "$demo/HEBESATZ.DAT" "$src"/multipliers/multiplier_store_fuzz_seeds/*
seed resource_files_fuzz "$demo/TARVOPG.RES" "$demo/HINT.RES"
seed desktop_file_fuzz "$src"/shell/desktop_file_fuzz_seeds/*
seed view_stream_fuzz "$src"/shell/desktop_file_fuzz_seeds/*
seed stream_fuzz "$demo/HEBESATZ.DAT" "$demo/HINT.RES"
seed tax_data_file_fuzz "$demo"/*.MAN/TARVOPG.DAT
seed driver_file_fuzz "$demo/TARVODR.DRV"
seed gewst08_file_fuzz "$src"/taxlaw/gewst08_file_fuzz_seeds/*
for f in "$demo"/*.MAN/GEWST08.DAT; do
  if [ -f "$f" ]; then cp "$f" "$corpus/gewst08_file_fuzz/$(basename "$(dirname "$f")").dat"; fi
done
[ -f "$build/dist/INSTALL.INI" ] && seed install_script_fuzz "$build/dist/INSTALL.INI"
# The tax data followed by the master record it is computed for.
for company in "$demo"/*.MAN; do
  # A company with only data of today's law has no tax data file.
  [ -f "$company/TARVOPG.DAT" ] || continue
  { cat "$company/TARVOPG.DAT"; tail -c +3 "$company/FISTAMM.GST"; } \
    >"$corpus/tax_data_file_fuzz/$(basename "$company").with_master"
done

# Printer bytes for the PDF pages: the sample definitions' prologues (ESC/P,
# ESC/P2, PCL) before report lines, a form feed and a bit image.
mkdir -p "$corpus/text_pdf_fuzz"
printf '\033@\033t\001\0336\033x\001\033P\r        K\201rzungen (\025 9)\r\n\304\304\304\014\033@' \
  >"$corpus/text_pdf_fuzz/escp"
printf '\033@\033(t\003\000\001\001\000\033t\001\033k\002Zeile\r\n\033*\001\003\000abc\033E' \
  >"$corpus/text_pdf_fuzz/escp2"
printf '\033E\033(10U\033&l8d0L\033(s0p16.67h0T\033(s3BFett\033(s0B\r\n\033*b3WxyzE\014\033E' \
  >"$corpus/text_pdf_fuzz/pcl"

mkdir -p "$corpus/ports_ini_fuzz" "$corpus/drives_ini_fuzz" "$corpus/key_decoder_fuzz"
printf '; ports\r\nLPT1=file:LPT1.PRN\r\nLPT2=device:/dev/null\r\nCOM1=command:cat -u\r\n' \
  >"$corpus/ports_ini_fuzz/three_ports.ini"
printf 'lpt3 = file: /tmp/x.prn\ncom2=device:/dev/ttyS1\n# none\nLPT4=file:y\n' \
  >"$corpus/ports_ini_fuzz/odd_spellings.ini"
printf 'D=/tmp\r\n; comment\r\ne:=/\r\nC=\r\n' >"$corpus/drives_ini_fuzz/drives.ini"
printf 'Z = /nonexistent\n#x\nAB=/tmp\n' >"$corpus/drives_ini_fuzz/odd.ini"
mkdir -p "$corpus/multiplier_table_fuzz"
printf 'Hebes\344tze 2024\r\n\r\nAGS;Gemeinde;Grundsteuer A;Grundsteuer B;Gewerbesteuer\r\n01001000;Flensburg;380;690;375\r\n01002000;"Kiel; Stadt";-;500;480,0\r\n' \
  >"$corpus/multiplier_table_fuzz/official.csv"
# Key sequences, each chunk led by its length and pause byte.
printf '\003\033[A\005\033[15~\003\033OP\001\0331' >"$corpus/key_decoder_fuzz/keys"
printf '\011\033[<0;10;5M\011\033[<0;10;5m' >"$corpus/key_decoder_fuzz/mouse"
