# Starts and stops a private X session for the window tests and the
# measurements: Xvfb on a display number it picks itself, and openbox, whose
# close action sends WM_DELETE_WINDOW as a desktop's close button does.
# Source it, then: xsession_start WORK_DIR (exports DISPLAY), xsession_stop.

xsession_xvfb_pid=""
xsession_wm_pid=""

xsession_start() {
  local work_dir="$1"
  local display_file="$work_dir/display"
  : >"$display_file"
  # -displayfd: Xvfb takes the first free display number and writes it when ready.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$display_file" >"$work_dir/xvfb.log" 2>&1 &
  xsession_xvfb_pid=$!
  local tries=0
  until [ -s "$display_file" ] && grep -q '^[0-9]' "$display_file"; do
    if ! kill -0 "$xsession_xvfb_pid" 2>/dev/null || [ "$tries" -ge 100 ]; then
      echo "xsession: Xvfb did not start (see $work_dir/xvfb.log)" >&2
      return 1
    fi
    sleep 0.1
    tries=$((tries + 1))
  done
  DISPLAY=":$(head -n1 "$display_file")"
  export DISPLAY

  # Its own config and cache homes: the stock key bindings (Alt+F4 closes),
  # whatever the user's own openbox set-up says, and nothing left in HOME.
  XDG_CONFIG_HOME="$work_dir/openbox-config" XDG_CACHE_HOME="$work_dir/openbox-cache" \
    openbox --sm-disable >"$work_dir/openbox.log" 2>&1 &
  xsession_wm_pid=$!
  tries=0
  # openbox announces itself on the root window once it manages windows.
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if ! kill -0 "$xsession_wm_pid" 2>/dev/null || [ "$tries" -ge 100 ]; then
      echo "xsession: openbox did not start (see $work_dir/openbox.log)" >&2
      return 1
    fi
    sleep 0.1
    tries=$((tries + 1))
  done
}

xsession_stop() {
  local pid
  for pid in "$xsession_wm_pid" "$xsession_xvfb_pid"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null || true
  done
  for pid in "$xsession_wm_pid" "$xsession_xvfb_pid"; do
    [ -n "$pid" ] || continue
    local tries=0
    while kill -0 "$pid" 2>/dev/null && [ "$tries" -lt 30 ]; do
      sleep 0.1
      tries=$((tries + 1))
    done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  xsession_wm_pid=""
  xsession_xvfb_pid=""
}
