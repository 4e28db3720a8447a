#!/usr/bin/python3
"""Drives the real Tallyvane app as a person would, through its accessibility interface.

Signs in against the real reference server, checks in, takes a break, resumes, checks out,
then finds the rows in the local database and on the server. A killed app whose session was
left running comes back with the "Tracking Interrupted" dialog. Screenshots of the sign-in
and dashboard screens in light and dark go to --shots.

Needs a D-Bus session (for the accessibility bus), an X display, pyatspi and xdotool; run by
scripts/test, which provides all of them.
"""
import argparse
import datetime
import json
import os
import shutil
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import time

import pyatspi

EMAIL = "erin@tallyvane.test"
PASSWORD = "e2e-" + os.urandom(6).hex()


def log(*parts):
    print("end_to_end:", *parts, flush=True)


def wait_for(what, probe, timeout=30.0, interval=0.2):
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = probe()
        except Exception:  # the accessibility tree changes under us while screens switch
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(interval)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def midday_tz():
    """A fixed-offset zone in which it is about noon now, inside the 09:30-20:00 shift window."""
    hour = datetime.datetime.now(datetime.timezone.utc).hour
    offset = 12 - hour
    if offset < -12:
        offset += 24
    if offset > 14:
        offset -= 24
    return "TVE%+d" % -offset  # POSIX zones count west of Greenwich as positive


class Server:
    def __init__(self, binary, root):
        self.binary = binary
        self.data = os.path.join(root, "server")
        os.makedirs(self.data)
        subprocess.run([binary, "add-user", "--data-dir", self.data, "--email", EMAIL, "--name", "Erin Example",
                        "--employee-code", "EMP-042", "--department", "Operations"],
                       input=PASSWORD + "\n", text=True, check=True, stdout=subprocess.DEVNULL)
        self.port = free_port()
        self.process = subprocess.Popen([binary, "serve", "--data-dir", self.data, "--listen",
                                         "127.0.0.1:%d" % self.port], stderr=open(os.path.join(root, "server.log"), "w"))
        wait_for("the server", self.listening, timeout=20)

    def listening(self):
        if not os.path.exists(os.path.join(self.data, "tls", "ca.pem")):
            return False
        with socket.socket() as s:
            return s.connect_ex(("127.0.0.1", self.port)) == 0

    def export(self):
        out = subprocess.run([self.binary, "export", "--data-dir", self.data], capture_output=True, text=True,
                             check=True)
        return json.loads(out.stdout)

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class App:
    """One run of the app in its own profile (XDG folders)."""

    def __init__(self, args, server, profile, tz, theme):
        self.args = args
        self.profile = profile
        for sub in ("data", "config", "cache"):
            os.makedirs(os.path.join(profile, sub), exist_ok=True)
        config_dir = os.path.join(profile, "config", "tallyvane")
        os.makedirs(config_dir, exist_ok=True)
        prefs = os.path.join(config_dir, "preferences.conf")
        lines = []
        if os.path.exists(prefs):
            lines = [l for l in open(prefs).read().splitlines() if not l.startswith("theme_mode=")]
        if not lines or lines[0] != "[General]":
            lines = ["[General]"] + [l for l in lines if l != "[General]"]
        lines.insert(1, "theme_mode=" + theme)
        open(prefs, "w").write("\n".join(lines) + "\n")

        env = dict(os.environ)
        env.update({
            "XDG_DATA_HOME": os.path.join(profile, "data"),
            "XDG_CONFIG_HOME": os.path.join(profile, "config"),
            "XDG_CACHE_HOME": os.path.join(profile, "cache"),
            "TALLYVANE_API_BASE_URL": "https://127.0.0.1:%d/api" % server.port,
            "TALLYVANE_CA_FILE": os.path.join(server.data, "tls", "ca.pem"),
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_QPA_PLATFORM": "xcb",
            "TZ": tz,
        })
        self.log_file = open(os.path.join(profile, "app.log"), "a")
        self.process = subprocess.Popen([args.app], env=env, stdout=self.log_file, stderr=subprocess.STDOUT)
        self.root = wait_for("the app on the accessibility bus", self.find_app, timeout=40)

    def find_app(self):
        if self.process.poll() is not None:
            raise SystemExit("the app exited early; see " + self.log_file.name)
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            child = desktop.getChildAtIndex(i)
            if child is None:
                continue
            try:
                if child.get_process_id() == self.process.pid:
                    return child
            except Exception:
                pass
        return None

    @property
    def database(self):
        return os.path.join(self.profile, "data", "tallyvane", "tallyvane.db")

    def find(self, role, name, showing=True):
        """The first descendant with that name and role (a role of None: any role)."""
        roles = role if isinstance(role, tuple) else (role,)

        def matches(acc):
            if acc is None or acc.name != name or (role is not None and acc.getRole() not in roles):
                return False
            return not showing or acc.getState().contains(pyatspi.STATE_SHOWING)
        return pyatspi.findDescendant(self.root, matches)

    def wait(self, role, name, timeout=30.0):
        return wait_for('"%s"' % name, lambda: self.find(role, name), timeout=timeout)

    def button(self, name, timeout=30.0, enabled=True):
        def probe():
            acc = self.find(pyatspi.ROLE_PUSH_BUTTON, name)
            if acc is None:
                return None
            if enabled and not acc.getState().contains(pyatspi.STATE_ENABLED):
                return None
            return acc
        return wait_for('button "%s"' % name, probe, timeout=timeout)

    def press(self, name, timeout=30.0):
        self.button(name, timeout).queryAction().doAction(0)
        log("pressed", name)

    def type_into(self, name, text):
        if name == "Password":
            # Qt withholds a password field's name from assistive tools; it is the only one.
            field = wait_for("the password field", lambda: pyatspi.findDescendant(
                self.root, lambda a: a is not None and a.getRole() == pyatspi.ROLE_PASSWORD_TEXT))
        else:
            field = self.wait((pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY), name)
        x, y, w, h = field.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        # No window manager: the pointer gives the focus; a click puts the caret in the field.
        subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"], check=True)
        time.sleep(0.2)
        subprocess.run(["xdotool", "type", "--delay", "15", text], check=True)

    def screenshot(self, name):
        if not self.args.shots:
            return
        os.makedirs(self.args.shots, exist_ok=True)
        frame = self.root.getChildAtIndex(0).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x, y, w, h = frame
        # The pointer off the window (no hover effects), then let animations and fades settle.
        subprocess.run(["xdotool", "mousemove", str(x + w + 20), str(y + h + 20)], check=True)
        time.sleep(0.8)
        target = os.path.join(self.args.shots, name)
        subprocess.run([self.args.grab, target, str(x), str(y), str(w), str(h)], check=True,
                       env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
        log("screenshot", target)

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait(timeout=10)

    def quit(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            self.kill()


def rows(database, sql, params=()):
    with sqlite3.connect(database) as db:
        return db.execute(sql, params).fetchall()


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--server", required=True)
    parser.add_argument("--grab", required=True)
    parser.add_argument("--shots", default="")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("end_to_end: needs an X display and a D-Bus session (run through scripts/test)")
        return 77  # skipped

    root = tempfile.mkdtemp(prefix="tallyvane-e2e.")
    server = Server(args.server, root)
    tz = midday_tz()
    log("TZ", tz, "server port", server.port)
    try:
        # The sign-in screen in dark, on a fresh profile.
        app = App(args, server, os.path.join(root, "fresh"), tz, "dark")
        app.button("Login")
        app.screenshot("login-dark.png")
        app.quit()

        # A working day through the controls.
        profile = os.path.join(root, "profile")
        app = App(args, server, profile, tz, "light")
        app.button("Login")
        app.screenshot("login-light.png")
        app.type_into("Email", EMAIL)
        app.type_into("Password", PASSWORD)
        app.press("Login")
        app.press("Check In")
        app.button("Check Out")
        app.button("Take Break")
        time.sleep(2)  # the clocks run
        app.screenshot("dashboard-light.png")
        app.press("Office Activity")
        app.wait(pyatspi.ROLE_DIALOG, "Start Office Activity")
        app.screenshot("office-activity-start.png")
        app.press("Cancel")
        wait_for("the start dialog to close", lambda: app.find(pyatspi.ROLE_DIALOG, "Start Office Activity") is None)
        app.press("Take Break")
        app.press("Resume Work")
        app.button("Take Break")
        app.press("Check Out")
        app.button("Check In")
        app.wait(None, "Working time is Stopped")

        session = rows(app.database, "SELECT id, status, total_work_seconds, total_break_seconds FROM sessions")
        check(len(session) == 1, "one local session: %r" % session)
        check(session[0][1] == "OFFLINE", "checked out: %r" % session)
        check(session[0][2] >= 2, "work time stored: %r" % session)
        events = [r[0] for r in rows(app.database, "SELECT event_type FROM tracking_events ORDER BY id")]
        check(events == ["LOGIN", "BREAK_START", "BREAK_END"], "local events: %r" % events)
        periods = [r[0] for r in rows(app.database, "SELECT type FROM session_periods ORDER BY id")]
        check(periods == ["BREAK"], "local periods: %r" % periods)
        app.quit()

        # Back again (dark): restored to the dashboard; the start-up sync delivers the day.
        app = App(args, server, profile, tz, "dark")
        app.press("Check In")
        app.button("Check Out")
        time.sleep(2)
        app.screenshot("dashboard-dark.png")

        def synced():
            exported = server.export()
            kinds = sorted(e.get("event_type") for e in exported.get("tracking_events", []))
            return kinds if kinds == ["BREAK_END", "BREAK_START", "LOGIN"] else None
        wait_for("the day's events on the server", synced, timeout=30, interval=0.5)
        notices = [n["body"].get("log_type") for n in server.export().get("notifications", [])]
        check("CHECKIN" in notices and "CHECKOUT" in notices, "server notices: %r" % notices)

        # Killed while working; two minutes later it comes back with the interruption dialog.
        app.kill()
        with sqlite3.connect(app.database) as db:
            db.execute("UPDATE sessions SET updated_at = updated_at - 120 WHERE logout_time IS NULL")
        app = App(args, server, profile, tz, "light")
        dialog = app.wait(pyatspi.ROLE_DIALOG, "Tracking Interrupted", timeout=40)
        check(dialog is not None, "the interruption dialog")
        app.screenshot("interruption-dialog.png")
        app.press("Resume Work")
        wait_for("the dialog to close", lambda: app.find(pyatspi.ROLE_DIALOG, "Tracking Interrupted") is None)
        app.button("Check Out")
        status = rows(app.database, "SELECT status FROM sessions WHERE logout_time IS NULL")
        check(status == [("ACTIVE",)], "resumed: %r" % status)
        wait_for("the interruption on the server", lambda: server.export().get("interruptions"), timeout=20)
        app.press("Check Out")
        app.button("Check In")
        app.quit()
        log("passed")
        return 0
    finally:
        server.stop()
        if os.environ.get("TALLYVANE_KEEP_E2E"):
            log("kept", root)
        else:
            shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
