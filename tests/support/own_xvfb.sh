# Sourced by a test script: on_own_xvfb FOLDER COMMAND... runs COMMAND with DISPLAY naming an X
# server of its own (Xvfb), and ends that server after it. The server chooses its display itself
# (-displayfd) and says it only once it takes connections: two tests starting at the same moment
# never name the same display, which xvfb-run -a, choosing from the lock files before its server
# holds one, can. The server's own words go to FOLDER/xvfb.log and are shown when it fails.
on_own_xvfb() {
    local folder=$1
    shift
    local number="$folder/xvfb.display" log="$folder/xvfb.log"
    : >"$number"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$number" 2>"$log" &
    local server=$!
    # The number is written with its line's end once the server listens. Generous: a loaded
    # machine starts it in well under a second.
    local display=""
    for _ in $(seq 600); do
        if [ "$(tail -c 1 "$number" | od -An -c | tr -d ' ')" = '\n' ]; then
            display=$(head -n 1 "$number")
            break
        fi
        if ! kill -0 "$server" 2>/dev/null; then
            echo "FAIL Xvfb ended before it took connections: $(cat "$log")"
            return 1
        fi
        sleep 0.1
    done
    if [ -z "$display" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
        echo "FAIL Xvfb named no display in 60 s: $(cat "$log")"
        return 1
    fi
    local status=0
    DISPLAY=":$display" "$@" || status=$?
    if ! kill -0 "$server" 2>/dev/null; then
        echo "FAIL Xvfb on :$display ended while the test ran: $(cat "$log")"
        status=1
    fi
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    return "$status"
}
