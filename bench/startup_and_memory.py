#!/usr/bin/python3
"""Whole-process figures of the real app against the real reference server.

Measures the time from launch to the sign-in screen, from pressing "Login" to the dashboard,
and from "Check In" to the running clocks, then the app's resident memory while the clocks
run. Prints one line per figure.

Run it the way the tests run (a D-Bus session with the accessibility bus and an X display):
    dbus-run-session -- scripts/lib/session-env /usr/bin/python3 bench/startup_and_memory.py \
        --app build/ci/src/tallyvane --server build/ci/server/tallyvane-server [--seconds 60]
"""
import argparse
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import end_to_end as e2e  # noqa: E402


def rss_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--server", required=True)
    parser.add_argument("--seconds", type=int, default=30, help="how long to watch memory on the dashboard")
    args = parser.parse_args()
    args.grab = ""
    args.shots = ""

    root = tempfile.mkdtemp(prefix="tallyvane-bench.")
    server = e2e.Server(args.server, root)
    try:
        started = time.monotonic()
        app = e2e.App(args, server, os.path.join(root, "profile"), e2e.midday_tz(), "light")
        app.button("Login", timeout=60)
        print("launch to sign-in screen: %.2f s" % (time.monotonic() - started))

        app.type_into("Email", e2e.EMAIL)
        app.type_into("Password", e2e.PASSWORD)
        started = time.monotonic()
        app.press("Login")
        app.button("Check In", timeout=60)
        print("sign-in to dashboard: %.2f s" % (time.monotonic() - started))

        started = time.monotonic()
        app.press("Check In")
        app.button("Check Out")
        print("check-in to running clocks: %.2f s" % (time.monotonic() - started))

        first = rss_kib(app.process.pid)
        samples = [first]
        for _ in range(max(1, args.seconds // 5)):
            time.sleep(5)
            samples.append(rss_kib(app.process.pid))
        print("resident memory on the dashboard: %.1f MiB at first, %.1f MiB after %d s (max %.1f MiB)"
              % (first / 1024, samples[-1] / 1024, args.seconds, max(samples) / 1024))
        app.quit()
        return 0
    finally:
        server.stop()
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
