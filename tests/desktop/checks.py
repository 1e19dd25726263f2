"""What the desktop tests written in Python share: checks that go on after
one fails, so that a run reports everything, and the end of a process they
started."""
import signal
import subprocess
import sys

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAILED:", message, flush=True)
    return condition


def stop(process):
    """Asks the process to end as a desktop session does, then kills it
    when it does not within ten seconds."""
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def finish():
    """Ends the test with its verdict."""
    if failures:
        print(f"{len(failures)} check(s) failed", flush=True)
        sys.exit(1)
    print("all checks passed", flush=True)
