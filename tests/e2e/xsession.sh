# Starts and stops a private X session for the window tests and the
# measurements: Xvfb on a display number it picks itself, and openbox, whose
# close action sends WM_DELETE_WINDOW as a desktop's close button does.
# Source it, then: xsession_start WORK_DIR (exports DISPLAY), xsession_stop.
# XSESSION_SCREEN sets the screen's size and depth (1280x1024x24 otherwise),
# XSESSION_DISPLAY the display number (the first free one otherwise).

xsession_xvfb_pid=""
xsession_wm_pid=""

xsession_start() {
  local work_dir="$1"
  local display_file="$work_dir/display"
  : >"$display_file"
  # -displayfd: Xvfb takes the first free display number (or XSESSION_DISPLAY)
  # and writes it when ready.
  Xvfb ${XSESSION_DISPLAY:+":$XSESSION_DISPLAY"} -displayfd 3 -screen 0 "${XSESSION_SCREEN:-1280x1024x24}" \
    -nolisten tcp -noreset 3>"$display_file" >"$work_dir/xvfb.log" 2>&1 &
  xsession_xvfb_pid=$!
  xsession_await "$xsession_xvfb_pid" "Xvfb" "$work_dir/xvfb.log" \
    grep -q '^[0-9]' "$display_file" || return 1
  DISPLAY=":$(head -n1 "$display_file")"
  export DISPLAY

  # Its own config and cache homes: the stock key bindings (Alt+F4 closes),
  # whatever the user's own openbox set-up says, and nothing left in HOME.
  XDG_CONFIG_HOME="$work_dir/openbox-config" XDG_CACHE_HOME="$work_dir/openbox-cache" \
    openbox --sm-disable >"$work_dir/openbox.log" 2>&1 &
  xsession_wm_pid=$!
  # openbox announces itself on the root window once it manages windows.
  xsession_await "$xsession_wm_pid" "openbox" "$work_dir/openbox.log" xsession_wm_ready
}

xsession_wm_ready() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# xsession_await PID NAME LOG COMMAND...: waits up to 10 s for COMMAND to succeed
# while PID lives.
xsession_await() {
  local pid="$1" name="$2" log="$3" tries=0
  shift 3
  until "$@"; do
    if ! kill -0 "$pid" 2>/dev/null || [ "$tries" -ge 100 ]; then
      echo "xsession: $name did not start (see $log)" >&2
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
