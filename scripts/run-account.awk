# A short account of a client run from its log file and its console (standard error):
#   awk -f scripts/run-account.awk LOG CONSOLE
# A log entry is a level line holding "[INF]", "[WRN]", "[CRI]" or "[DBG]" and ending in "： ",
# the text, then the time "yyyy-MM-dd HH:mm:ss:ffff".
# Prints every warning and error, the info lines except the scripts' per-frame "Update: frame"
# lines and the match window's clock and event lines (counted instead), and the console lines that are not log entries (the engine console's
# own lines). Both files may be missing or empty.

function finish() {
  inEntry = 0
  if (fileNo != 1) return
  ++entries
  if (level == "WRN" || level == "CRI") {
    problems[++nProblems] = "[" level "] " text
  } else if (text ~ /^Update: frame /) {
    ++updates
  } else if (text ~ /^Match: (clock|event) /) {
    ++matchLines
  } else {
    infos[++nInfos] = text
  }
}

function show(title, list, n,    i, t) {
  print title
  if (n == 0) print "  (none)"
  for (i = 1; i <= n; ++i) {
    t = list[i]
    gsub(/\n/, "\n    ", t)
    print "  " t
  }
}

BEGIN {
  timeLine = "^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]:[0-9]+ *$"
}

FNR == 1 {
  if (inEntry) finish()
  fileNo = (FILENAME == ARGV[1]) ? 1 : 2
}

{
  line = $0
  sub(/\r$/, "", line)
  if (inEntry) {
    if (line ~ timeLine) {
      finish()
    } else {
      text = hasText ? text "\n" line : line
      hasText = 1
    }
    next
  }
  if (line ~ /\[(DBG|INF|WRN|CRI)\]/ && line ~ /： *$/) {
    inEntry = 1
    match(line, /\[(DBG|INF|WRN|CRI)\]/)
    level = substr(line, RSTART + 1, 3)
    text = ""
    hasText = 0
    next
  }
  if (fileNo == 2 && line != "") console[++nConsole] = line
}

END {
  if (inEntry) finish()
  printf "log: %s (%d entries, %d of them the per-frame \"Update: frame\" lines)\n", ARGV[1], entries, updates
  if (matchLines > 0) printf "match: %d clock and event lines of the match window (in the log)\n", matchLines
  printf "console: %s\n", ARGV[2]
  show("warnings and errors:", problems, nProblems)
  show("info lines (scripts and client), without the per-frame ones:", infos, nInfos)
  show("engine console lines (not in the log):", console, nConsole)
}
