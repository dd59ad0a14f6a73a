#!/usr/bin/env bash
# Takes the README's pictures from the program itself: builds Wvelmorin,
# starts it on a copy of the demo restaurant under a virtual X display
# (Xvfb, 1024 x 768), touches its keys with xdotool as a waiter would, and
# writes the screens to docs/pictures/ (PNG, labelled where the guide needs
# it). Run it again whenever a screen changes; the sources are never written
# but for docs/pictures/.
#   bash scripts/take_screenshots.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install_deps.sh xvfb xdotool imagemagick
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target wvelmorin ostrevane

out="$root/docs/pictures"
run="$root/build/screenshots-run"
rm -rf "$run"
mkdir -p "$run/tablet" "$run/reseau" "$out"
cp demo/*.wdo "$run/reseau/"
printf '%s\r\n' "$run/reseau" >"$run/tablet/wfichdir.wdo"

pids=()
stop() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
}
trap stop EXIT
number_file=$(mktemp)
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$number_file" 2>"$run/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$number_file" ] && break
  sleep 0.1
done
export DISPLAY=":$(tr -d '[:space:]' <"$number_file")"
rm -f "$number_file"
[ "$DISPLAY" != ":" ] || { echo "Xvfb did not start" >&2; exit 1; }

(cd "$run/tablet" && exec env QT_QPA_PLATFORM=xcb "$root/build/wvelmorin" 2>"$run/wvelmorin.err") &
pids+=($!)

# The screen a window of that name shows, once it is there (each screen of
# the program is a top-level window named after it).
window() {
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -1 || true)
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
  echo "the screen $1 did not open; see $run/wvelmorin.err" >&2
  exit 1
}
# Once no window of that name is shown any more.
gone() {
  for _ in $(seq 100); do
    [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)" ] && return
    sleep 0.1
  done
  echo "the screen $1 did not close; see $run/wvelmorin.err" >&2
  exit 1
}
# A touch at a point of the 1024 x 738 main window. The keypads take no touch
# for half a second after the last one, and a screen may open meanwhile.
touch_at() {
  xdotool mousemove "$1" "$2" click 1
  sleep 0.8
}
double_touch_at() {
  xdotool mousemove "$1" "$2" click --repeat 2 --delay 80 1
  sleep 0.8
}
# The window of that screen, settled, as a PNG reduced to `width` pixels.
shot() {
  local id width=${3:-640}
  id=$(window "$1")
  sleep 0.5
  import -window "$id" "$run/raw-$2"
  convert "$run/raw-$2" -resize "${width}x" -strip +dither -colors 256 "PNG8:$out/$2"
}

# Positions in the main window (1024 x 738): the bar's six cells, the key grid.
bar_y=655
cell=(46 260 428 593 760 975)
key_x=(170 511 853)
key_y=(120 288 456)
ok_x=616 ok_y=510 # the question box's "yes"

# A first start: the screen-format chooser, then the classic screen.
shot porpay format-chooser.png 480
id=$(window porpay)
eval "$(xdotool getwindowgeometry --shell "$id")"
touch_at $((X + WIDTH * 70 / 100)) $((Y + HEIGHT * 37 / 100))

# The waiters' keys; the first waiter.
gone porpay
shot Form1 waiters.png
touch_at "${key_x[0]}" "${key_y[0]}"

# The families cell asks the table and covers first: table 12, 2 covers.
touch_at "${cell[1]}" $bar_y
window ch_numtab >/dev/null
touch_at 178 68
touch_at 510 68
touch_at 510 349
shot ch_numtab table.png
touch_at 975 $bar_y

# Meats, then the rib steak with its cooking, garnish and sauce.
gone ch_numtab
touch_at "${key_x[2]}" "${key_y[0]}"
shot Form1 order-screen.png
touch_at "${key_x[0]}" "${key_y[0]}"
window sel_arti >/dev/null
touch_at 260 $bar_y
window sai_detail >/dev/null
touch_at 259 95
touch_at 765 95
touch_at 259 465
touch_at 975 $bar_y
gone sai_detail
shot sel_arti line-editor.png
touch_at 975 $bar_y

# The order on the summary sent, and the send confirmed.
send_order() {
  touch_at 593 $bar_y
  window mini_97 >/dev/null
  touch_at $ok_x $ok_y
  gone mini_97
  gone eta_com
  sleep 1
}

# The order so far, then its send, confirmed: the server takes it.
gone sel_arti
touch_at 760 $bar_y
shot eta_com summary.png
send_order
window Form1 >/dev/null
for _ in $(seq 50); do
  ls "$run/reseau"/*.txt >/dev/null 2>&1 && break
  sleep 0.1
done
ls "$run/reseau"/*.txt >/dev/null

# The server goes away (its catalogue is gone); the next order waits on the
# tablet and the send cell shows it.
mv "$run/reseau/velmorin.wdo" "$run/velmorin.wdo.away"
touch_at "${cell[1]}" $bar_y
window ch_numtab >/dev/null
touch_at 178 180
touch_at 842 405
touch_at 975 $bar_y
gone ch_numtab
touch_at "${key_x[0]}" "${key_y[0]}"
touch_at "${key_x[1]}" "${key_y[0]}"
window sel_arti >/dev/null
touch_at 975 $bar_y
gone sel_arti
touch_at 760 $bar_y
window eta_com >/dev/null
send_order
import -window "$(window Form1)" "$run/raw-home-waiting.png"

# The home view, labelled: caption boxes and the lines to what they name.
draw=(-font DejaVu-Sans-Bold -pointsize 19)
label() { # centre x, centre y, half width, text
  draw+=(-fill '#fff8d8' -stroke '#8a5a00' -strokewidth 2
    -draw "roundrectangle $(($1 - $3)),$(($2 - 17)) $(($1 + $3)),$(($2 + 17)) 8,8"
    -stroke none -fill '#3a2a00' -draw "text $(($1 - $3 + 10)),$(($2 + 7)) '$4'")
}
line() { # from x1 y1 to x2 y2, a dot at the end
  draw+=(-stroke '#8a5a00' -strokewidth 3 -draw "line $1,$2 $3,$4"
    -fill '#8a5a00' -draw "circle $3,$4 $(($3 + 5)),$4")
}
line 46 545 46 606 && label 70 528 60 'table'
line 260 545 260 606 && label 260 528 72 'families'
line 428 545 428 606 && label 428 528 60 'waiter'
line 593 575 593 606 && label 593 558 92 'order so far'
line 760 530 760 606 && label 760 478 150 'send; 1 = orders waiting,' && label 760 512 150 'grey: server not reached'
line 975 545 975 606 && label 975 528 40 'end'
line 760 415 680 415 && label 870 415 110 'double touch:' && label 870 449 110 'tools (code)'
line 270 292 400 292 && label 160 275 115 'current waiter;' && label 160 309 115 'double touch:' &&
  label 160 343 115 'offline switch'
convert "$run/raw-home-waiting.png" "${draw[@]}" "$run/home-labelled-full.png"
convert "$run/home-labelled-full.png" -resize 800x -strip +dither -colors 256 "PNG8:$out/home-labelled.png"

# The tools screen, behind a double touch on the title and its code, at the
# page of the reconnection.
double_touch_at 512 415
window clav_num >/dev/null
for p in "178 246" "842 330" "842 246" "178 162"; do touch_at $p; done
touch_at 975 670
window ch_outils >/dev/null
sleep 1.2
for _ in 1 2 3; do touch_at 212 $bar_y; done
shot ch_outils tools.png

# Ostrevane once the server's folder is opened: "Répertoire Correct". The
# share stands as GVfs shows a mounted one: a folder named as gvfsd-fuse names
# it, in a runtime folder of this run, holding the demo catalogue. Ostrevane
# lists the computer it names and opens its folder quarnel/velmorin.
gvfs_run=$(mktemp -d /tmp/wv-run.XXXXXX)
share="$gvfs_run/gvfs/smb-share:server=serveur.local,share=quarnel"
mkdir -p "$share/velmorin" "$run/setup"
cp demo/*.wdo "$share/velmorin/"
trap 'stop; rm -rf "$gvfs_run"' EXIT
(cd "$run/setup" && exec env XDG_RUNTIME_DIR="$gvfs_run" QT_QPA_PLATFORM=xcb "$root/build/ostrevane" \
  2>"$run/ostrevane.err") &
pids+=($!)
id=$(window "Lien W_Velmorin et Velmorin")
eval "$(xdotool getwindowgeometry --shell "$id")"
sleep 3 # the listing is read 2.5 s after the window opens
double_touch_at $((X + 100)) $((Y + 60))
xdotool mousemove 0 0
shot "Lien W_Velmorin et Velmorin" setup-correct.png

rm -f "$out"/*.tmp
du -ch "$out"/*.png | tail -1
echo "pictures written to $out"
