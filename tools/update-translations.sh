#!/usr/bin/env bash
# Brings the translations (translations/taloxedit_<language>.ts) up to date
# with the texts of the sources: new texts are added as unfinished, texts no
# longer in the sources are dropped. Translate the new texts with Qt
# Linguist (linguist translations/taloxedit_de.ts) or in a text editor, and
# remove their type="unfinished" mark.
#
# Usage: tools/update-translations.sh           update the files in place
#        tools/update-translations.sh --add LANG  start the file of a new
#            language (ISO 639 code), then update every file
#        tools/update-translations.sh --check   change nothing; fail when a
#            file is not what an update would make of it, or holds an
#            unfinished or obsolete entry (the test suite runs this)
#
# The languages are those with a file in translations/ (a new one is also
# named in app/uilanguage.cpp, with its name in its own language).
# lupdate is taken from $LUPDATE, else from the PATH (Debian: qttools5-dev-tools).
set -euo pipefail
cd "$(dirname "$0")/.."

# Every folder whose sources are compiled into the program.
sources=(app config controller dialogs editor firmware midi forms)
lupdate=${LUPDATE:-lupdate}

mode=update
case "${1:-}" in
  "") ;;
  --check) mode=check ;;
  --add)
    [[ "${2:-}" =~ ^[a-z][a-z]$ ]] || { echo "usage: $0 --add LANG (e.g. it)" >&2; exit 2; }
    "$lupdate" -silent -locations none -target-language "$2" "${sources[@]}" \
      -ts "translations/taloxedit_$2.ts"
    ;;
  *) echo "usage: $0 [--check | --add LANG]" >&2; exit 2 ;;
esac

languages=()
for file in translations/taloxedit_*.ts; do
  [ -f "$file" ] || continue
  language=${file#translations/taloxedit_}
  languages+=("${language%.ts}")
done
if [ ${#languages[@]} -eq 0 ]; then
  echo "no translations/taloxedit_*.ts" >&2
  exit 1
fi

# No line numbers: a text that moves in its file leaves the translations as
# they are.
run_lupdate() { # ts files...
  "$lupdate" -silent -locations none "${sources[@]}" -ts "$@"
}

if [ "$mode" = update ]; then
  files=()
  for language in "${languages[@]}"; do files+=("translations/taloxedit_$language.ts"); done
  run_lupdate -no-obsolete "${files[@]}"
  grep -c 'type="unfinished"' "${files[@]}" | sed 's/$/ unfinished/' || true
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for language in "${languages[@]}"; do
  committed="translations/taloxedit_$language.ts"
  updated="$work/taloxedit_$language.ts"
  cp "$committed" "$updated"
  run_lupdate "$updated"
  # Entries an update would mark: texts not translated yet, and texts the
  # sources no longer have.
  for kind in unfinished vanished obsolete; do
    entries=$(grep -B3 "type=\"$kind\"" "$updated" | sed -n 's/^ *<source>\(.*\)<\/source>$/    \1/p' || true)
    if [ -n "$entries" ]; then
      echo "FAIL: $committed: $kind entries:" >&2
      echo "$entries" >&2
      status=1
    fi
  done
  if ! diff -u "$committed" "$updated" >"$work/diff"; then
    echo "FAIL: $committed differs from what tools/update-translations.sh makes of it:" >&2
    cat "$work/diff" >&2
    status=1
  fi
done
if [ $status -ne 0 ]; then
  echo "Run tools/update-translations.sh, translate what it marks unfinished, and commit the .ts files." >&2
  exit $status
fi
echo "translations: ${#languages[@]} languages up to date with the sources"
