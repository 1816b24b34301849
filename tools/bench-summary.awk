# Summarises Google Benchmark CSV output of repeated runs: for every
# benchmark, the minimum and the median over the repetitions of its time and
# of each of its counters. Aggregate rows the library adds are skipped. A
# benchmark that failed in any repetition (its set-up did not hold, ...) is
# listed as FAILED with its message and no figure, and the exit status is 1.
BEGIN { FS = "," }

function unquote(s) { gsub(/"/, "", s); return s }

function median(list, n,    sorted, i, j, t) {
    for (i = 1; i <= n; ++i) sorted[i] = list[i]
    for (i = 2; i <= n; ++i)
        for (j = i; j > 1 && sorted[j - 1] > sorted[j]; --j) {
            t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t
        }
    return n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
}

function minimum(list, n,    i, m) {
    m = list[1]
    for (i = 2; i <= n; ++i) if (list[i] < m) m = list[i]
    return m
}

$1 == "name" {
    columns = NF
    for (i = 1; i <= NF; ++i) {
        header[i] = unquote($i)
        if (header[i] == "error_occurred") errorColumn = i
    }
    next
}

columns == 0 || $1 !~ /^"/ { next }

{
    name = unquote($1)
    if (name ~ /_(mean|median|stddev|cv)$/) next
    if (!(name in runs) && !(name in failed)) order[++names] = name
    if (unquote($errorColumn) == "true") {
        message = unquote($(errorColumn + 1))
        for (i = errorColumn + 2; i <= NF && $i !~ /^$/; ++i) message = message "," unquote($i)
        failed[name] = message
        next
    }
    if (!(name in runs)) unit[name] = $5
    n = ++runs[name]
    value[name, 3, n] = $3
    for (i = 11; i <= columns; ++i) if ($i != "") { value[name, i, n] = $i; used[name, i] = 1 }
}

END {
    for (k = 1; k <= names; ++k) {
        name = order[k]
        if (name in failed) {
            printf "%-64s FAILED: %s\n", name, failed[name]
            ++failures
            continue
        }
        n = runs[name]
        for (i = 1; i <= n; ++i) t[i] = value[name, 3, i]
        line = sprintf("%-64s %s min %10.4g  median %10.4g", name, unit[name], minimum(t, n), median(t, n))
        for (c = 11; c <= columns; ++c) {
            if (!used[name, c]) continue
            for (i = 1; i <= n; ++i) t[i] = value[name, c, i]
            line = line sprintf("  %s min %.4g median %.4g", header[c], minimum(t, n), median(t, n))
        }
        printf "%s  (%d runs)\n", line, n
    }
    exit failures > 0
}
