#!/usr/bin/env bash
# Builds the Debian package, checks it (lintian, desktop entry, AppStream),
# installs it with apt, starts the installed program under Xvfb with the demo
# boards in English and in German and checks that it comes up and opens its
# help book, then purges the package and checks that none of its files is left.
# Needs root (it installs and removes a system package).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
tools=(lintian desktop-file-utils appstream xvfb xauth xdotool)
missing=()
for p in "${tools[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

"$here/scripts/package.sh"
deb="$(ls -t "$here"/dist/vlkmon_*_*.deb | head -1)"

echo "== lintian"
# Errors fail the check; warnings are printed for the record.
lintian --fail-on error "$deb"

echo "== install"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
dpkg -L vlkmon >"$here/dist/installed-files.txt"
desktop-file-validate /usr/share/applications/vlkmon.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.vlkmon.vlkmon.metainfo.xml
test -x /usr/bin/vlkmon
man -w vlkmon >/dev/null

work="$(mktemp -d)"
cleanup() {
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY="$display"

# Starts the installed program in a locale, presses F1 in its main window and
# waits for the help window showing the start page's title.
check_start() {
    local locale="$1" mainTitle="$2" pageTitle="$3"
    mkdir -p "$work/$locale"
    HOME="$work/$locale" LANG="$locale" LC_ALL= LC_MESSAGES= /usr/bin/vlkmon \
        2>"$work/$locale/stderr.txt" &
    local pid=$!
    local main
    main="$(timeout 30 xdotool search --sync --name "^$mainTitle v")"
    xdotool windowfocus --sync "$main" key F1
    if ! timeout 20 xdotool search --sync --name "^Help: $pageTitle\$" >/dev/null; then
        echo "no help window with the start page '$pageTitle' ($locale); windows:" >&2
        xdotool search --name '.' getwindowname %@ >&2 || true
        kill "$pid"
        return 1
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$locale: main window '$mainTitle', help start page '$pageTitle'"
}
check_start en_US.UTF-8 "Valtrenk Radio Clock Monitor" "Valtrenk Radio Clock Monitor"
check_start de_DE.UTF-8 "Valtrenk Funkuhren Monitor" "Valtrenk Funkuhren Monitor"

echo "== purge"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq vlkmon >/dev/null
left=0
while read -r path; do
    # Directories shared with other packages (/usr/share/icons/...) stay.
    if [ -e "$path" ] && [ ! -d "$path" ]; then
        echo "left behind: $path" >&2
        left=1
    fi
done <"$here/dist/installed-files.txt"
for dir in /usr/share/vlkmon /usr/lib/*/vlkmon /usr/share/doc/vlkmon; do
    if [ -e "$dir" ]; then
        echo "left behind: $dir" >&2
        left=1
    fi
done
dpkg-query -W vlkmon >/dev/null 2>&1 && { echo "package still known to dpkg" >&2; left=1; }
[ "$left" -eq 0 ]
echo "package check passed"
