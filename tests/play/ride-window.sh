#!/usr/bin/env bash
# Plays the special ride as a player does: the game in a real window on an X server of its own, at real time, with
# the stand-in started as ./run starts it, and xdotool's clicks on what the screen shows. The late-game player sends a
# train, takes the ride that the stand-in offers, and brakes at every station as soon as its gauge shows. It fails
# when a station's gauge never shows, or its brake looks pressed before it is, or a station ends with a cross, or the
# last station's marker keeps the train's mark; it says what it measured at each station.
#   tests/play/ride-window.sh --bin build/release/bin --content build/release/content --renderer gl --output DIR
# The X server takes a free display number, or the one that --display gives.
set -euo pipefail

bin=
content=
renderer=processor
output=$PWD/ride-window
display=
while [ $# -gt 0 ]; do
    case $1 in
    --bin) bin=$(realpath "$2") ;;
    --content) content=$(realpath "$2") ;;
    --renderer) renderer=$2 ;;
    --output) output=$(realpath -m "$2") ;;
    --display) display=$2 ;;
    *) echo "ride-window: unknown option $1" >&2 && exit 2 ;;
    esac
    shift 2
done
[ -x "$bin/duzeva" ] && [ -x "$bin/duzeva-devserver" ] && [ -d "$content" ] ||
    { echo "ride-window: give --bin, the folder of duzeva and duzeva-devserver, and --content" >&2 && exit 2; }
for program in Xvfb xdotool import convert; do
    command -v "$program" >/dev/null || { echo "ride-window: $program is missing" >&2 && exit 2; }
done

rm -rf "$output"
mkdir -p "$output"
children=()
# The game first, then the stand-in, then the X server that the game draws on. One that has not ended 10 s after it
# was asked to is killed.
finish() {
    for ((at = ${#children[@]} - 1; at >= 0; --at)); do
        local child=${children[at]}
        kill "$child" 2>/dev/null || continue
        for _ in $(seq 100); do
            kill -0 "$child" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$child" 2>/dev/null || true
        wait "$child" 2>/dev/null || true
    done
}
trap finish EXIT
# A run stopped from outside (ctest's timeout, Ctrl-C) still ends all that it started.
trap 'exit 130' INT
trap 'exit 143' TERM

# The window is 1280x720, the size of the screen, so that the window's points are the screen's.
# The server takes a display number that is free, and writes it. A number given must be free: the clicks would
# otherwise go to whatever another X server shows.
if [ -n "$display" ]; then
    if [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; then
        echo "ride-window: display :$display is taken" >&2 && exit 2
    fi
    Xvfb ":$display" -screen 0 1280x720x24 -nolisten tcp >"$output/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 600); do
        [ -e "/tmp/.X11-unix/X$display" ] && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    echo "$display" >"$output/display"
else
    Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$output/display" >"$output/xvfb.log" 2>&1 &
    xvfb=$!
fi
children+=($xvfb)
for _ in $(seq 600); do
    [ -s "$output/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$xvfb" 2>/dev/null && [ -s "$output/display" ] ||
    { echo "ride-window: Xvfb did not start; its log is $output/xvfb.log" >&2 && exit 1; }
export DISPLAY=:$(head -n 1 "$output/display")
for _ in $(seq 300); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done
xdotool getdisplaygeometry >/dev/null 2>&1 && kill -0 "$xvfb" 2>/dev/null ||
    { echo "ride-window: the X server of $DISPLAY takes no connection" >&2 && exit 1; }

"$bin/duzeva-devserver" --content "$content" --data-dir "$output/data/server" --port 0 --player late-game \
    >"$output/server.log" 2>&1 &
server=$!
children+=($server)
gateway=
for _ in $(seq 600); do
    gateway=$(head -n 1 "$output/server.log")
    [[ $gateway == http* ]] && break
    gateway=
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
[ -n "$gateway" ] || { echo "ride-window: the stand-in did not start; its log is $output/server.log" >&2 && exit 1; }

"$bin/duzeva" --gateway "$gateway" --data-dir "$output/data" --renderer "$renderer" >"$output/client.log" 2>&1 &
client=$!
children+=($client)

started=$(date +%s%N)
# Milliseconds since the start.
now() { echo $((($(date +%s%N) - started) / 1000000)); }
# Milliseconds as seconds, to a tenth.
seconds() { echo "$(($1 / 1000)).$(($1 % 1000 / 100))"; }

# The screen, taken once for the reads that follow it.
shots=0
shoot() {
    import -window root "$output/screen.png"
    shots=$((shots + 1))
}
# The colour of a point of the last screen, as RRGGBB.
colour() { convert "$output/screen.png" -format "%[hex:p{$1,$2}]" info: | cut -c1-6; }
# Whether the colour RRGGBB is within 24 of REFERENCE in every channel.
near() {
    local a=$1 b=$2
    for at in 0 2 4; do
        local d=$((16#${a:at:2} - 16#${b:at:2}))
        [ "${d#-}" -le 24 ] || return 1
    done
}
fail() {
    cp "$output/screen.png" "$output/failed.png" 2>/dev/null || true
    echo "ride-window ($renderer): $* at $(($(now) / 1000)) s; the screen is $output/failed.png, the game's log" \
        "$output/client.log" >&2
    exit 1
}
# Waits until the point X,Y shows COLOUR, for up to SECONDS.
until_shows() {
    local x=$1 y=$2 wanted=$3 seconds=$4
    local deadline=$(($(now) + seconds * 1000))
    while [ "$(now)" -lt "$deadline" ]; do
        kill -0 "$client" 2>/dev/null || fail "the game ended"
        shoot
        near "$(colour "$x" "$y")" "$wanted" && return 0
    done
    fail "($x, $y) never showed #$wanted"
}
# Clicks at X,Y until the point PX,PY shows COLOUR, for up to SECONDS in all; an X of "-" clicks nowhere. An offer
# that the stand-in opens over the station, which dims the HUD's bar, is closed with Escape first, and the click made
# again unless the point already shows the colour: where the click was to bring the station back, a second one would
# land on whatever stands under it, as a train whose destinations then cover the bar.
tap_until() {
    local x=$1 y=$2 px=$3 py=$4 wanted=$5 seconds=$6
    local deadline=$(($(now) + seconds * 1000))
    click "$x" "$y"
    while [ "$(now)" -lt "$deadline" ]; do
        kill -0 "$client" 2>/dev/null || fail "the game ended"
        shoot
        near "$(colour "$px" "$py")" "$wanted" && return 0
        if near "$(colour 640 10)" 152735; then
            xdotool key Escape
            until_shows 640 10 $NAVY 30
            near "$(colour "$px" "$py")" "$wanted" && return 0
            click "$x" "$y"
        fi
    done
    fail "($px, $py) never showed #$wanted after a click at ($x, $y)"
}
click() {
    [ "$1" = - ] || xdotool mousemove "$1" "$2" click 1
}

GREEN=3F9B5B
RED=C8503F
NAVY=1F3A4D
# The brake's red, at the top of its face, and the four markers of the strip, at the top of their discs.
BRAKE=(1160 530)
MARKERS=(360 640 920 1200)
MARKER_Y=100

# The sign-in's Play, once the game has loaded: up to two minutes on a busy machine.
until_shows 490 576 $GREEN 120
tap_until 640 576 420 440 $GREEN 30
tap_until 640 456 640 10 $NAVY 60
tap_until 1096 664 925 195 $GREEN 30
tap_until 996 212 140 545 $GREEN 30
tap_until 240 560 1200 40 $RED 30
tap_until 1212 48 640 10 $NAVY 30
# The stand-in offers the ride some 20 s after the train left.
tap_until - - 712 468 $GREEN 90
click 772 488
echo "The ride was offered and taken at $(seconds "$(now)") s."
# Its tutorial shows once the ride's scenery is drawn, and the ride starts when it has been read.

rideStart=$(now)
for station in 0 1 2 3; do
    from=$(now)
    # The first comes after the ride's scenery is drawn, its tutorial and a countdown: some 30 s, and twice that
    # was seen on a busy machine. The others come some 28 s after the last.
    until_shows "${BRAKE[@]}" $RED 120
    shown=$(now)
    # The gauge shows: it is looked at for a moment, as a player does, and every screenshot meanwhile must show it.
    seen=0
    while [ $(($(now) - shown)) -lt 500 ]; do
        shoot
        near "$(colour "${BRAKE[@]}")" $RED || fail "station $((station + 1))'s gauge went after $seen screenshots"
        seen=$((seen + 1))
    done
    click 1160 600
    braked=$(now)
    # Its result: the marker's label below it, once the game is over.
    x=${MARKERS[station]}
    until_shows $((x - 42)) 162 $NAVY 20
    since="the last station's result"
    [ "$station" -gt 0 ] || since="the ride was taken"
    echo "Station $((station + 1)): its gauge showed $(seconds $((shown - from))) s after $since," \
        "in $seen screenshots over $(seconds $((braked - shown))) s up to the brake, and its result" \
        "$(seconds $(($(now) - braked))) s after the brake."
done

# Once the ride is over, the mark has left the last marker: every marker shows a tick, none a cross.
deadline=$(($(now) + 30000))
while :; do
    shoot
    ticks=0
    for x in "${MARKERS[@]}"; do
        near "$(colour "$x" $MARKER_Y)" $GREEN && ticks=$((ticks + 1))
    done
    [ "$ticks" -eq 4 ] && break
    [ "$(now)" -lt "$deadline" ] || fail "only $ticks of the 4 markers show a tick"
done
cp "$output/screen.png" "$output/ride-over.png"
echo "The ride braked at all 4 stations in $(seconds $(($(now) - rideStart))) s, seen in $shots screenshots."
echo "1 passed, 0 failed"
