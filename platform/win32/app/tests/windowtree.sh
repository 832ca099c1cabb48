# Sourced by the Windows program's tests: the program's window tree as windowtree.exe ($reader)
# prints it, a line a window (class, left,top, widthxheight, text), the form's first, and a real
# click on one of its children in the window $wid.
tree() { wine "$reader" </dev/null; }
# The lines of the children (after the form's line), and one child's line by its Z order.
children() { tail -n +2 <<<"$1"; }
child() { children "$1" | sed -n "$2p"; }
text_of() { cut -d' ' -f4- <<<"$1"; }

# click_child TREE N: a real click in the middle of the N-th child, in the window's coordinates.
click_child() {
    local line x y w h
    line=$(child "$1" "$2")
    IFS=, read -r x y <<<"$(cut -d' ' -f2 <<<"$line")"
    IFS=x read -r w h <<<"$(cut -d' ' -f3 <<<"$line")"
    xdotool mousemove --window "$wid" $((x + w / 2)) $((y + h / 2)) click 1
    # Away again, so that the next move goes somewhere (a move to where the pointer is waits).
    xdotool mousemove 5 5
}
