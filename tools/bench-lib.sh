# Shared by the tools/bench-*.sh scripts (sourced, not run).

# Starts a private X server; sets display and xvfb_pid.
start_xvfb() {
  display=:$((90 + RANDOM % 400))
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.05
  done
}

# Prints the minimum and the median of the values: summary WIDTH LABEL VALUE...
summary() {
  local width=$1 label=$2
  shift 2
  printf '%s\n' "$@" | sort -n | awk -v label="$label" -v width="$width" '
    { v[NR] = $1 }
    END { printf "%-" width "s min %8s  median %8s  (%d runs)\n", label, v[1], v[int((NR + 1) / 2)], NR }'
}
