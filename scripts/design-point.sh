# Points of the main window in its layout's design pixels, for the scripts that click it (the
# smoke run, the screenshots); they source this file. The layout is a client area of 500 x 250
# at the window's bottom, below the menu bar, and scales with the window's width.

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
