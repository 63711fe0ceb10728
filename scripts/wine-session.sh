# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=sh
# Sourced by the scripts that run a Windows cross build under Wine without a desktop of
# their own (run-windows-tests, run-windows-pace): a virtual X screen (Xvfb) of the run's
# own, the Wine prefix in the build folder, made quietly on first use, and one persistent
# wineserver for the whole run with Wine's own services already started.
#
#   . scripts/wine-session.sh
#   startWineSession NAME BUILD_DIR SCREEN...   SCREEN as Xvfb's -screen takes it
#
# Sets WINEPREFIX, DISPLAY (the first screen) and wineDisplay (the display without its
# screen, for the other screens); stops Xvfb and the wineserver at the script's exit.

wineSessionXvfb=""
wineSessionDisplayFile=""
wineSessionEnd() {
    wineserver --kill 2>/dev/null || true
    if [ -n "$wineSessionXvfb" ]; then
        kill "$wineSessionXvfb" 2>/dev/null || true
        wait "$wineSessionXvfb" 2>/dev/null || true
    fi
    if [ -n "$wineSessionDisplayFile" ]; then
        rm -f "$wineSessionDisplayFile"
    fi
}

startWineSession() {
    wineSessionName=$1
    wineSessionBuild=$2
    export WINEPREFIX="$wineSessionBuild/wineprefix"
    shift 2
    export WINEDEBUG=-all
    # No Mono or Gecko, whose absence would otherwise stop the prefix creation with a
    # download question.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    unset WAYLAND_DISPLAY

    # A wineserver left running in this prefix by an interrupted run would keep the new
    # persistent one from starting.
    if [ -d "$WINEPREFIX" ]; then
        wineserver --kill 2>/dev/null || true
    fi

    trap wineSessionEnd EXIT
    trap 'exit 130' INT TERM
    # Xvfb picks a free display number.
    wineSessionDisplayFile=$(mktemp)
    screens=""
    number=0
    for screen in "$@"; do
        screens="$screens -screen $number $screen"
        number=$((number + 1))
    done
    # shellcheck disable=SC2086
    Xvfb -displayfd 3 $screens -nolisten tcp 3>"$wineSessionDisplayFile" >/dev/null 2>&1 &
    wineSessionXvfb=$!
    waited=0
    while [ ! -s "$wineSessionDisplayFile" ]; do
        if [ "$waited" -ge 100 ] || ! kill -0 "$wineSessionXvfb" 2>/dev/null; then
            echo "$wineSessionName: Xvfb did not start" >&2
            exit 1
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    wineDisplay=":$(head -n 1 "$wineSessionDisplayFile")"
    export DISPLAY="$wineDisplay.0"

    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "$wineSessionName: creating the Wine prefix $WINEPREFIX"
        # The 64-bit Wine alone reports the missing 32-bit half here; the log keeps it.
        if ! wine wineboot --init >"$wineSessionBuild/wineboot.log" 2>&1; then
            cat "$wineSessionBuild/wineboot.log" >&2
            exit 1
        fi
        # The wineserver of the creation ends once Wine's services have; a persistent one
        # cannot start beside it.
        wineserver --wait
    fi

    wineserver --persistent
    # The first program of a fresh wineserver starts Wine's own services; two programs
    # starting at that moment side by side can leave one hanging at its exit. One program
    # first, alone, and the others then find everything running.
    wine cmd /c exit

    # Without a window manager, Wine waits two seconds for one whenever a managed window
    # hides; windows Wine does not hand to a manager hide at once.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
}
