#!/bin/sh
# The tax report of the sample company printed on the demo's PDF printer:
# printer 2's plain definition on LPT2, which the demo binds to pdf:PDF. The
# job becomes PDF/Gewerbesteuer MUSTER.pdf, whose text (pdftotext -layout,
# told the pages' column width) is every line of tarvocalc --report on the same pages, the box-drawing
# rules included. Page 1 is kept as a picture for a human to look at:
# BUILD/test-output/pdf/tax_report_page1.png. A second print gets a name of
# its own.
set -eu
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/spooler_steps.inc"

for tool in pdftotext pdfinfo pdftoppm iconv; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 77; }
done

make_demo
grep -q '^LPT2=pdf:PDF' "$demo/PORTS.INI" || fail "the demo does not bind LPT2 to pdf:PDF"
start
dismiss_about
# The chooser lists NUR TEXT, then PDF; L~P~T2 is the port.
print_tax_report "PDF" 1 p
pdf="$demo/PDF/Gewerbesteuer MUSTER.pdf"
i=0
while [ ! -f "$pdf" ] && [ $i -lt 100 ]; do
  sleep 0.1
  i=$((i + 1))
done
[ -f "$pdf" ] || fail "no PDF appeared in PDF/"
print_tax_report "PDF" 1
i=0
while [ ! -f "$demo/PDF/Gewerbesteuer MUSTER (2).pdf" ] && [ $i -lt 100 ]; do
  sleep 0.1
  i=$((i + 1))
done
quit
[ "$(ls -A "$demo/PDF")" = "$(printf 'Gewerbesteuer MUSTER (2).pdf\nGewerbesteuer MUSTER.pdf')" ] ||
  fail "PDF/ holds other files than the two jobs: $(ls -A "$demo/PDF")"

# The report as text: code page 437 (the section sign at 15h) as UTF-8, the
# CR LF ends gone, trailing blanks cut, a form feed after every 73 lines and
# the blank lines at a page's end dropped, as pdftotext gives pages back.
pages_of() {
  awk -v n="$1" '
    { sub(/\r$/, ""); sub(/ +$/, ""); line[++count] = $0 }
    END {
      for (p = 0; p * n < count; p++) {
        last = 0
        for (k = 1; k <= n && p * n + k <= count; k++) if (line[p * n + k] != "") last = k
        for (k = 1; k <= last; k++) print line[p * n + k]
        print "\f"
      }
    }'
}
"$build/bin/tarvocalc" "$demo" MUSTER --report > "$demo/report.txt" || fail "tarvocalc --report failed"
iconv -f CP437 -t UTF-8 "$demo/report.txt" | sed 's/\x15/§/g' | pages_of 73 > "$demo/expected.txt"
# pdftotext, told the column width of the pages, ends each page with a form
# feed; the page's margin (the blanks in front of its leftmost character)
# goes, the lines split as above.
pdftotext -layout -fixed 6 "$pdf" - | awk '
  BEGIN { RS = "\f" }
  NF {
    n = split($0, l, "\n"); last = 0; margin = -1
    for (k = 1; k <= n; k++) {
      sub(/ +$/, "", l[k])
      if (l[k] == "") continue
      last = k
      match(l[k], /^ */)
      if (margin < 0 || RLENGTH < margin) margin = RLENGTH
    }
    for (k = 1; k <= last; k++) print substr(l[k], margin + 1)
    print "\f"
  }' > "$demo/got.txt"
diff "$demo/expected.txt" "$demo/got.txt" > "$demo/pdf.diff" ||
  fail "the PDF's text is not the report's: $(head -20 "$demo/pdf.diff")"
pages=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')
report_pages=$(( ($(wc -l < "$demo/report.txt") + 72) / 73 ))
[ "$pages" = "$report_pages" ] || fail "$pages PDF pages for $report_pages report pages"
grep -q '────────' "$demo/got.txt" || fail "no box-drawing rule in the PDF's text"
grep -q 'Industriestraße' "$demo/got.txt" || fail "no ß in the PDF's text"

artifacts="$build/test-output/pdf"
mkdir -p "$artifacts"
pdftoppm -png -r 100 -f 1 -l 1 -singlefile "$pdf" "$artifacts/tax_report_page1"
[ -s "$artifacts/tax_report_page1.png" ] || fail "no picture of page 1"
cp "$pdf" "$artifacts/tax_report.pdf"
