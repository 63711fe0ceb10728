# SPDX-License-Identifier: GPL-3.0-or-later
# The screen reader's side of scripts/time-sight-table: starts the program, closes the
# disclaimer, presses "Visier berechnen" over the accessibility bus and listens, as a screen
# reader does, to the state, text and property changes the window sends while the table is
# computed. Run by that script inside a session with an accessibility bus; not on its own.
import os
import shutil
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The default parameter set makes 1,483 search steps, each followed by a pause of 10 ms.
FLOOR_S = 14.83
GUARDED = ["Berechnen", "Winkel berechnen", "Visier berechnen", "V0 berechnen", "CW berechnen",
           "Speichern"]


def fail(message):
    print("time-sight-table: " + message, file=sys.stderr)
    sys.exit(1)


def wait_until(what, timeout_s, probe):
    """Runs the event loop until probe() gives a value, or fails after timeout_s."""
    deadline = time.monotonic() + timeout_s
    context = GLib.MainContext.default()
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            fail("no " + what + " after %d s" % timeout_s)
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def find(node, role, name, depth=0):
    """The first descendant with the given name and role (any role for None), depth first."""
    if node is None or depth > 12:
        return None
    try:
        if (role is None or node.get_role() == role) and node.get_name() == name:
            return node
        count = node.get_child_count()
    except GLib.Error:
        return None
    for i in range(count):
        try:
            child = node.get_child_at_index(i)
        except GLib.Error:
            continue
        hit = find(child, role, name, depth + 1)
        if hit is not None:
            return hit
    return None


def labels_ending_in(node, suffix, out, depth=0):
    if node is None or depth > 12:
        return out
    try:
        name = node.get_name()
        if node.get_role() == Atspi.Role.LABEL and name.endswith(suffix) and name != suffix:
            out.append(name)
        count = node.get_child_count()
    except GLib.Error:
        return out
    for i in range(count):
        try:
            labels_ending_in(node.get_child_at_index(i), suffix, out, depth + 1)
        except GLib.Error:
            pass
    return out


def application_of(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except GLib.Error:
            pass
    return None


def press(button):
    button.do_action(0)


def one_run(program, run):
    events = []  # (time, button name, enabled)
    counts = {"text": 0, "property": 0, "state": 0}

    def on_state(event):
        counts["state"] += 1
        if event.type != "object:state-changed:enabled":
            return
        try:
            name = event.source.get_name()
        except GLib.Error:
            return
        if name in GUARDED:
            events.append((time.monotonic(), name, event.detail1 == 1))

    def on_text(event):
        counts["text"] += 1

    def on_property(event):
        counts["property"] += 1

    listeners = [(Atspi.EventListener.new(on_state), "object:state-changed"),
                 (Atspi.EventListener.new(on_text), "object:text-changed"),
                 (Atspi.EventListener.new(on_property), "object:property-change")]
    for listener, kind in listeners:
        listener.register(kind)

    folder = tempfile.mkdtemp(prefix="tarvenix-run-")
    log = open(os.path.join(folder, "tarvenix.log"), "w")
    proc = subprocess.Popen([program], cwd=folder, stdout=log, stderr=subprocess.STDOUT)
    try:
        app = wait_until("application on the accessibility bus", 30,
                         lambda: application_of(proc.pid))
        ok = wait_until("\"OK\" in \"Hinweis\"", 30,
                        lambda: find(app, Atspi.Role.PUSH_BUTTON, "OK"))
        press(ok)
        # A plain top-level widget: its role is "filler", not "frame".
        main = wait_until("window \"Tarvenix\"", 30, lambda: find(app, None, "Tarvenix"))
        buttons = {}
        for name in GUARDED:
            buttons[name] = wait_until("button \"" + name + "\"", 10,
                                       lambda n=name: find(main, Atspi.Role.PUSH_BUTTON, n))
        # Let the window settle before the clock starts.
        time.sleep(1.0)
        wait_until("settled window", 5, lambda: True)
        del events[:]
        pressed = time.monotonic()
        press(buttons["Visier berechnen"])

        # While the job runs, the window is asked ten times a second where "Abbrechen" is,
        # as a screen reader asks for what it is about to read; each answer comes from the
        # GUI thread.
        abbrechen = find(main, Atspi.Role.PUSH_BUTTON, "Abbrechen")
        answers = []
        last_question = [0.0]

        def ask_window():
            now = time.monotonic()
            if now - last_question[0] < 0.1:
                return
            last_question[0] = now
            abbrechen.get_extents(Atspi.CoordType.SCREEN)
            answers.append(time.monotonic() - now)

        def disabled_then_enabled():
            off = {n for _, n, on in events if not on}
            if off != set(GUARDED):
                return None
            first_off = min(t for t, _, on in events if not on)
            on_after = {n for t, n, on in events if on and t > first_off}
            if on_after == set(GUARDED):
                return first_off
            ask_window()
            return None

        started = wait_until("end of the sight table", 300, disabled_then_enabled)
        ended = max(t for t, _, on in events if on)
        for name, button in buttons.items():
            if not button.get_state_set().contains(Atspi.StateType.ENABLED):
                fail("\"" + name + "\" is still disabled at the end")
        angles = labels_ending_in(main, "\u00b0", [])
        elapsed = ended - started
        asked = len(answers)
        answers = sorted(answers) or [float("nan")]
        print("run %d: %.3f s from the buttons going disabled to enabled again: %.4f x the "
              "%.2f s of pauses (%.3f s from the press); %d text, %d property and %d state "
              "events; the window answered %d questions during the job in %.2f ms at the "
              "median, %.2f ms at worst; angles %s"
              % (run, elapsed, elapsed / FLOOR_S, FLOOR_S, ended - pressed, counts["text"],
                 counts["property"], counts["state"], asked,
                 1000 * answers[len(answers) // 2], 1000 * answers[-1], " ".join(angles)))
        sys.stdout.flush()
        return elapsed / FLOOR_S
    finally:
        for listener, kind in listeners:
            listener.deregister(kind)
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        log.close()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    program = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    Atspi.init()
    ratios = [one_run(program, run) for run in range(1, runs + 1)]
    ratios.sort()
    print("ratio to the pause floor: best %.4f x, median %.4f x, worst %.4f x over %d run(s)"
          % (ratios[0], ratios[len(ratios) // 2], ratios[-1], len(ratios)))


if __name__ == "__main__":
    main()
