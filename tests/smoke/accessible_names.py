#!/usr/bin/python3
"""Opens every window of the real program by the keyboard alone and reads it as a screen
reader does, through the AT-SPI tree: every focusable control that is showing must have a
name that says something (letters or digits, not just "..." or an arrow). Needs a session
bus and an X display; run by accessible_names.sh. Prints the windows it opened."""
import os
import subprocess
import sys
import time

import pyatspi

PROGRAM = sys.argv[1]
program = None
problems = []
opened = []


def fail(message):
    print(message, file=sys.stderr)
    if os.environ.get("A11Y_SHOT"):
        subprocess.run(["import", "-window", "root", os.environ["A11Y_SHOT"]])
    report()
    sys.exit(1)


def report():
    print("windows opened by the keyboard and read through the accessibility tree:")
    for line in opened:
        print("  " + line)
    if problems:
        print("focusable controls without a name:", file=sys.stderr)
        for line in problems:
            print("  " + line, file=sys.stderr)


def poll(what, predicate, seconds=15):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if program is not None and program.poll() is not None:
            fail(f"the program ended (status {program.returncode}) while waiting for: {what}")
        found = predicate()
        if found:
            return found
        time.sleep(0.1)
    fail("timed out: " + what)


def states(acc):
    try:
        return acc.getState()
    except Exception:  # the object went away while we looked
        return None


def walk(acc):
    yield acc
    try:
        count = acc.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = acc.getChildAtIndex(i)
        except Exception:
            continue
        if child is not None:
            yield from walk(child)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Zeichwerk":
            return app
    return None


def window(caption):
    for top in app:
        s = states(top) if top is not None else None
        if s is not None and top.name == caption and s.contains(pyatspi.STATE_SHOWING):
            return top
    return None


def x_window(caption):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                          "^" + caption.replace("(", "\\(").replace(")", "\\)") + "$"],
                         capture_output=True, text=True).stdout.split()
    return out[0] if out else None


def keys(caption, *pressed):
    target = poll("X window " + caption, lambda: x_window(caption))
    subprocess.run(["xdotool", "windowactivate", "--sync", target], stderr=subprocess.DEVNULL)
    subprocess.run(["xdotool", "windowfocus", "--sync", target], stderr=subprocess.DEVNULL)
    for key in pressed:
        subprocess.run(["xdotool", "key", key])
        time.sleep(0.15)


def focused_name(top):
    # A table keeps its current cell marked focused after the focus left it.
    focused = [acc for acc in walk(top)
               if states(acc) is not None and states(acc).contains(pyatspi.STATE_FOCUSED)]
    controls = [acc for acc in focused if acc.getRoleName() != "table cell"]
    return controls[-1].name if controls else None


def focused_menu_item():
    for acc in walk(app):
        if acc.getRoleName() == "menu item":
            s = states(acc)
            if s is not None and s.contains(pyatspi.STATE_FOCUSED) and \
                    s.contains(pyatspi.STATE_SHOWING):
                yield acc.name


def menu(mnemonic, *path):
    """Opens a menu of the main window by its access key and walks down to the item."""
    def step():
        keys("Zeichwerk", mnemonic)
        for depth, item in enumerate(path):
            for _ in range(30):
                if item in focused_menu_item():
                    break
                subprocess.run(["xdotool", "key", "Down"])
                time.sleep(0.1)
            else:
                fail("menu item not reached by the keyboard: " + " > ".join(path))
            subprocess.run(["xdotool", "key", "Right" if depth + 1 < len(path) else "Return"])
            time.sleep(0.2)
    return step


def tab_to(caption, name, key="space"):
    """Moves the focus by Tab alone to the control called name, then presses key."""
    def step():
        keys(caption)
        top = poll("window " + caption, lambda: window(caption))
        for _ in range(200):
            if focused_name(top) == name:
                subprocess.run(["xdotool", "key", key])
                return
            subprocess.run(["xdotool", "key", "Tab"])
            time.sleep(0.05)
        fail(f"'{name}' in '{caption}' not reached by Tab")
    return step


def press(caption, *pressed):
    return lambda: keys(caption, *pressed)


def fill(caption, *fields):
    """Types into fields reached by their access keys: pairs of key and text."""
    def step():
        for key, text in fields:
            keys(caption, key, "ctrl+a")
            subprocess.run(["xdotool", "type", "--delay", "20", text])
    return step


def steps(*parts):
    def step():
        for part in parts:
            part()
    return step


def says_something(name):
    return any(ch.isalnum() for ch in name or "")


def check(caption):
    top = poll("window " + caption, lambda: window(caption))
    time.sleep(0.3)
    focusable = 0
    for acc in walk(top):
        s = states(acc)
        if s is None or not (s.contains(pyatspi.STATE_FOCUSABLE) and
                             s.contains(pyatspi.STATE_SHOWING)):
            continue
        focusable += 1
        # A cell's name is its content, and an empty cell is empty.
        if acc.getRoleName() != "table cell" and not says_something(acc.name):
            problems.append(f"{caption}: {acc.getRoleName()} named '{acc.name}'")
    opened.append(f"{caption} ({focusable} focusable controls)")
    return top


def gone(caption):
    poll("window closed " + caption, lambda: window(caption) is None)


os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
program = subprocess.Popen([PROGRAM])
try:
    app = poll("the program on the accessibility bus", application, 30)
    poll("main window", lambda: window("Zeichwerk"))
    poll("functions window", lambda: window("Funktionen & Optionen"))

    main = check("Zeichwerk")
    surface = [a for a in walk(main) if a.getRoleName() == "canvas"]
    if not surface or not surface[0].name or "x von" not in surface[0].description:
        problems.append("Zeichwerk: the graph surface has no name or no description of the view")
    else:
        opened.append(f"  the graph surface: '{surface[0].name}', '{surface[0].description}'")
    check("Funktionen & Optionen")

    # caption, how the keyboard opens it, how it closes (None: it stays open)
    WINDOWS = [
        ("Neues Projekt", press("Zeichwerk", "ctrl+n"), "Escape"),  # nothing changed yet
        ("Funktionen & Optionen", press("Funktionen & Optionen", "alt+k"), None),  # constants
        ("Bereich festlegen", menu("alt+a", "Bereich festlegen..."), "Escape"),
        ("Achsenunterteilung", menu("alt+a", "Achsen", "Unterteilung..."), "Escape"),
        ("Farbeinstellungen", menu("alt+a", "Farben..."), "Escape"),
        ("Feinheit", menu("alt+a", "Feinheit..."), "Escape"),
        ("Ausdrücke untersuchen", menu("alt+b", "Ausdrücke untersuchen..."), "Escape"),
        ("Horizontale und vertikale Geraden", menu("alt+b", "Horizontale/vertikale Geraden..."),
         "Escape"),
        ("Funktionsdifferenzen", menu("alt+b", "Funktionsdifferenzen..."), "Escape"),
        ("Punkte", menu("alt+b", "Punkte..."), "Escape"),
        ("Funktion herleiten", menu("alt+b", "Funktion herleiten..."), "Escape"),
        ("Kurvendiskussion", menu("alt+b", "Kurve untersuchen..."), "Escape"),
        ("Eigenschaften der Funktion a(x)",
         tab_to("Funktionen & Optionen", "Eigenschaften von a(x)"), None),
        ("Funktion abschnittsweise definieren",
         tab_to("Eigenschaften der Funktion a(x)", "Abschnittsweise definieren..."), "Escape"),
        ("Eigenschaften der Funktion a(x)", lambda: None, "Escape"),
        ("Schaubild exportieren", press("Zeichwerk", "ctrl+e"), "Escape"),
        ("Drucken", press("Zeichwerk", "ctrl+p"), "Escape"),
        ("Integrierte Funktionen", menu("alt+question", "Integrierte Funktionen..."), "Escape"),
        ("Eigene Funktionen einbinden", menu("alt+question", "Eigene Funktionen einbinden..."),
         "Escape"),
        ("Info", menu("alt+question", "Info"), "Escape"),
        ("Wertetabelle", menu("alt+b", "Wertetabelle..."), None),
        ("Wertetabelle exportieren", tab_to("Wertetabelle", "Exportieren"), "Escape"),
        ("Kommentare", menu("alt+b", "Kommentare..."), None),
        ("Neuer Kommentar", tab_to("Kommentare", "Neu"), "Escape"),
        ("Animationen", menu("alt+m", "Animationen..."), None),
        ("Animation", tab_to("Animationen", "Neu"), None),
        # An animation of A from 0 to 3, made, played, and its constants shown
        ("Konstantenwerte",
         steps(fill("Animation", ("alt+n", "Test"), ("alt+3", "0"), ("alt+4", "1"),
                    ("alt+5", "3"), ("alt+6", "100")),
               press("Animation", "alt+2", "Down", "alt+h", "alt+o"),
               lambda: gone("Animation"),
               tab_to("Animationen", "Werte der Konstanten anzeigen/ausblenden"),
               tab_to("Animationen", "Abspielen/Pause")), None),
    ]
    for caption, open_it, close in WINDOWS:
        open_it()
        check(caption)
        if close:
            keys(caption, close)
            gone(caption)

    # The surface's description follows the view, the status bar tells the pointer's place.
    keys("Zeichwerk", "plus")
    poll("the description after a zoom",
         lambda: "x von \u22123 bis 3" in surface[0].description if surface else True)
    target = x_window("Zeichwerk")
    subprocess.run(["xdotool", "mousemove", "--window", target, "200", "200"])
    panels = poll("the status bar's pointer coordinates", lambda: [
        acc for acc in walk(main) if acc.getRoleName() == "label" and
        acc.name == "Koordinaten am Zeiger" and "|" in acc.description])
    opened.append(f"  status bar: '{panels[0].name}', '{panels[0].description}'")
finally:
    program.kill()
    program.wait()

report()
sys.exit(1 if problems else 0)
