# Where the program's windows are on an X display, for the scripts that click and photograph
# them (the smoke run, the screenshots); they source this file. The main window's layout is a
# client area of 500 x 250 design pixels at the window's bottom, below the menu bar, and scales
# with the window's width.

# design_point WIDTH HEIGHT X Y: the point X, Y of the layout in a window of WIDTH x HEIGHT,
# printed as "x y" from the window's top left corner.
design_point() {
  echo "$(($1 * $3 / 500)) $(($2 - $1 * (250 - $4) / 500))"
}

# click_design WINDOW X Y: clicks the point X, Y of the layout in the X window WINDOW.
click_design() {
  local WIDTH HEIGHT X Y SCREEN WINDOW x y
  eval "$(xdotool getwindowgeometry --shell "$1")"
  read -r x y < <(design_point "$WIDTH" "$HEIGHT" "$2" "$3")
  xdotool mousemove --window "$1" "$x" "$y" click 1
}

# outer_geometry WINDOW: the window with the frame its window manager put around it, printed as
# "left top width height" on the screen. (xdotool's position of a framed window is off by the
# frame, so the client's comes from xwininfo and the frame from _NET_FRAME_EXTENTS.)
outer_geometry() {
  local left top width height extents frame=(0 0 0 0)  # left, right, top, bottom
  read -r left top width height < <(xwininfo -id "$1" |
    awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2}
         /Height:/ {h=$2} END {print x, y, w, h}')
  if extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9].*'); then
    IFS=', ' read -r -a frame <<<"$extents"
  fi
  echo "$((left - frame[0])) $((top - frame[2])) $((width + frame[0] + frame[1]))" \
    "$((height + frame[2] + frame[3]))"
}
