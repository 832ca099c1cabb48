"""Usage: atspi_components.py APPLICATION

What a screen reader finds of APPLICATION's window over the AT-SPI bus: the window's role and name, then
its components in reading order (top to bottom, left to right), one a line: role, position in
the window's client area, whether it has the keyboard focus, and the name read out (in quotes, so
that blanks show), as in `push button at 232,96, focused: "OK"`. The containers a toolkit puts
between a window and its components (fillers) are left out. Exits 1 while no such application is
registered on the bus.
"""
import json
import sys

import pyatspi


# The roles a form's components have, in the words the lines use. They are told by the role, not by
# the name AT-SPI gives it, which changes between releases ("push button" in at-spi 2.46, "button"
# in 2.56). Any other role is shown by AT-SPI's name for it, so that it shows.
ROLE_WORDS = {pyatspi.ROLE_PUSH_BUTTON: "push button", pyatspi.ROLE_LABEL: "label", pyatspi.ROLE_FRAME: "frame",
              pyatspi.ROLE_NOTIFICATION: "notification"}


def role_words(accessible):
    return ROLE_WORDS.get(accessible.getRole()) or accessible.getRoleName()


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        if child.getRole() != pyatspi.ROLE_FILLER:
            yield child
        yield from descendants(child)


def main(application_name):
    desktop = pyatspi.Registry.getDesktop(0)
    applications = [a for a in desktop if a is not None and a.name == application_name and a.childCount > 0]
    if not applications:
        return 1
    window = applications[0][0]
    left, top = window.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)
    print(f"{role_words(window)}: {json.dumps(window.name, ensure_ascii=False)}")
    lines = []
    for component in descendants(window):
        x, y = component.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)
        focused = ", focused" if component.getState().contains(pyatspi.STATE_FOCUSED) else ""
        lines.append((y - top, x - left, role_words(component), focused, json.dumps(component.name, ensure_ascii=False)))
    for y, x, role, focused, name in sorted(lines):
        print(f"{role} at {x},{y}{focused}: {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
