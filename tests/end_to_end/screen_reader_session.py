#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole test of a real variant as a pupil who cannot see the screen takes it
with the Orca screen reader and its default desktop layout; then, given the
teachers' program, its window as a teacher who cannot see the screen checks
a file with slips.

    screen_reader_session.py PROGRAM VARIANT_FILE [TEACHERS_PROGRAM]

Runs, all private to the run and ended by it: Xvfb with the openbox window
manager, a D-Bus session bus with the accessibility bus on it, a
speech-dispatcher whose synthesizer says nothing, and Orca with its debug log
on a pseudo-terminal (the log is line-buffered only there). Then it starts the
program in a folder holding the variant as variant1.txt, sends keys as the
pupil would (Orca's flat review finds the chooser and the answers, and its
"click" command picks them) and checks, step by step, that the texts the
pupil needs were spoken: the prompt, the name typed (whole, when the focus
comes back to it), the greeting, the error dialog, the chooser, every
question with its answers (the second again after the test window was closed
and opened), the picked answer (the right one to every other question) and at
the end the result with the score. In the teachers' window: the findings
read row by row (the line in words, the kind, the message), and a finding's
question, reached with Enter, read with its answers and the right one marked.
Orca's own words around them are not checked.

Exit status 0 when every step was heard, 1 when one was not (with what was
spoken), 2 when the set-up failed, 77 (skipped) when another Orca is running:
Orca will not start beside one of the same user. Two sessions of this test at
once (two copies of the suite) take turns: the second waits for the first.
"""

import fcntl
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty

STEP_TIMEOUT = 30.0  # seconds for the speech of one step, on a slow machine
SESSION_TIMEOUT = 240  # seconds for everything, within the test runner's limit
TURN_TIMEOUT = 300  # seconds to wait for another session of this test to end
QUIET = 0.4  # seconds without new speech after which Orca is done with a key


class SetUpFailure(Exception):
    pass


class NotHeard(Exception):
    pass


class Processes:
    """Everything the run starts, each in a session of its own, so that it
    and whatever it starts in turn can be found and ended by session id."""

    def __init__(self, folder):
        self.folder = folder
        self.started = []
        self.sessions = set()

    def start(self, name, argv, env, **options):
        log = open(os.path.join(self.folder, name + ".log"), "wb")
        options.setdefault("stdout", log)
        options.setdefault("stderr", log)
        process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL,
                                   start_new_session=True, **options)
        log.close()
        self.started.append(process)
        self.sessions.add(process.pid)
        return process

    def _members(self):
        members = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open("/proc/%s/stat" % entry) as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if fields[0] != "Z" and int(fields[3]) in self.sessions:
                members.append(int(entry))
        return members

    def stop_all(self):
        for sig, grace in ((signal.SIGTERM, 3.0), (signal.SIGKILL, 3.0)):
            for pid in self._members():
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
            deadline = time.monotonic() + grace
            while self._members() and time.monotonic() < deadline:
                for process in self.started:
                    process.poll()
                time.sleep(0.05)
        for process in self.started:
            try:
                process.wait(1)
            except subprocess.TimeoutExpired:
                pass
        left = self._members()
        if left:
            print("screen reader session: processes left running: %s" % left, file=sys.stderr)


class SpeechLog:
    """Orca's debug log, read from a pseudo-terminal as it is written, and
    the texts of its speech in order."""

    LINE_START = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - ", re.M)
    SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(?:voice=\S*\s*)?(?:\{|\[|None|$)", re.S)

    def __init__(self, copy_path):
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        self.path = os.ttyname(self.slave)
        self._copy = open(copy_path, "wb")
        self._text = ""
        self._lock = threading.Lock()
        self._running = True
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        while self._running:
            if not select.select([self.master], [], [], 0.1)[0]:
                continue
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return
            self._copy.write(data)
            self._copy.flush()
            with self._lock:
                self._text += data.decode("utf-8", "replace")

    def spoken(self):
        """Every text Orca has spoken so far; a text of several lines is
        one entry, its lines joined by line breaks."""
        with self._lock:
            text = self._text
        # A record ends where the next one starts; its continuation lines
        # are indented.
        starts = [match.start() for match in self.LINE_START.finditer(text)] + [len(text)]
        texts = []
        for begin, end in zip(starts, starts[1:]):
            record = re.sub(r"\n {18}", "\n", text[begin:end].rstrip("\n"))
            match = self.SPOKEN.search(record)
            if match:
                texts.append(match.group(1))
        return texts

    def close(self):
        self._running = False
        self._reader.join(2)
        self._copy.close()
        for descriptor in (self.master, self.slave):
            try:
                os.close(descriptor)
            except OSError:
                pass


def wait_for(condition, timeout, what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.05)
    raise SetUpFailure("timed out waiting for " + what)


class Session:
    def __init__(self, program, variant):
        self.program = program
        self.variant = variant
        self.folder = tempfile.mkdtemp(prefix="screen-reader-session-")
        self.processes = Processes(self.folder)
        self.speech = None
        self.env = None
        self.steps = []  # (step, what was spoken during it)

    # -- the private desktop ----------------------------------------------
    def set_up(self):
        runtime = os.path.join(self.folder, "runtime")
        home = os.path.join(self.folder, "home")
        os.mkdir(runtime, 0o700)
        os.mkdir(home)
        env = {key: value for key, value in os.environ.items()
               if key not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                              "AT_SPI_BUS_ADDRESS", "SESSION_MANAGER", "QT_QPA_PLATFORM",
                              "QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON")}
        env.update(XDG_RUNTIME_DIR=runtime, HOME=home, XDG_CONFIG_HOME=home + "/.config",
                   XDG_DATA_HOME=home + "/.local/share", XDG_CACHE_HOME=home + "/.cache",
                   GSETTINGS_BACKEND="memory", LANG="C.UTF-8", LC_ALL="C.UTF-8",
                   NO_AT_BRIDGE="0")
        self.env = env

        read_end, write_end = os.pipe()
        self.processes.start("xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                      "1280x1024x24", "-nolisten", "tcp", "-dpi", "96"],
                             env, pass_fds=(write_end,))
        os.close(write_end)
        env["DISPLAY"] = ":" + self._read_line(read_end, "Xvfb's display number")

        read_end, write_end = os.pipe()
        self.processes.start("dbus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                      "--print-address=%d" % write_end],
                             env, pass_fds=(write_end,))
        os.close(write_end)
        env["DBUS_SESSION_BUS_ADDRESS"] = self._read_line(read_end, "the session bus address")

        self.processes.start("openbox", ["openbox", "--sm-disable"], env)
        wait_for(lambda: self._succeeds(["wmctrl", "-m"]), 20, "the window manager")

        # Asking for the accessibility bus starts it; saying that it is in
        # use is what a screen reader does, and what makes Qt expose widgets.
        bus = ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus"]
        wait_for(lambda: self._succeeds(bus + ["org.a11y.Bus.GetAddress"]), 20,
                 "the accessibility bus")
        if not self._succeeds(bus + ["org.freedesktop.DBus.Properties.Set",
                                     "string:org.a11y.Status", "string:IsEnabled",
                                     "variant:boolean:true"]):
            raise SetUpFailure("the accessibility bus could not be enabled")

        configuration = os.path.join(self.folder, "speech")
        os.makedirs(os.path.join(configuration, "modules"))
        with open(os.path.join(configuration, "speechd.conf"), "w") as conf:
            conf.write('LogDir "%s"\nAudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                       'AddModule "silent" "sd_generic" "silent.conf"\nDefaultModule silent\n'
                       % self.folder)
        with open(os.path.join(configuration, "modules", "silent.conf"), "w") as conf:
            conf.write('GenericExecuteSynth "true"\nAddVoice "en" "MALE1" "en"\n'
                       'GenericLanguage "en" "en" "utf-8"\nGenericLanguage "uk" "uk" "utf-8"\n')
        socket = os.path.join(self.folder, "speech.socket")
        env["SPEECHD_ADDRESS"] = "unix_socket:" + socket
        self.processes.start("speech-dispatcher",
                             ["speech-dispatcher", "--run-single", "--timeout", "0",
                              "--config-dir", configuration, "--communication-method",
                              "unix_socket", "--socket-path", socket, "--log-dir", self.folder,
                              "--pid-file", os.path.join(self.folder, "speech.pid")], env)
        wait_for(lambda: os.path.exists(socket), 20, "speech-dispatcher")

        preferences = os.path.join(self.folder, "orca")
        os.mkdir(preferences)
        self.speech = SpeechLog(os.path.join(self.folder, "orca-debug.log"))
        orca = self.processes.start("orca", ["orca", "--user-prefs", preferences,
                                             "--disable", "braille",
                                             "--debug-file", self.speech.path], env)
        # Orca greets once it listens to the accessibility bus.
        wait_for(lambda: orca.poll() is not None or self.speech.spoken(), 60, "Orca to start")
        if orca.poll() is not None:
            raise SetUpFailure("Orca ended with status %s at start" % orca.returncode)
        self._quiet()

    def _read_line(self, descriptor, what):
        data = b""
        deadline = time.monotonic() + 20
        while not data.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([descriptor], [], [], left)[0]:
                raise SetUpFailure("no answer with " + what)
            chunk = os.read(descriptor, 256)
            if not chunk:
                raise SetUpFailure("no answer with " + what)
            data += chunk
        os.close(descriptor)
        return data.decode().strip()

    def _succeeds(self, argv):
        return subprocess.run(argv, env=self.env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=20).returncode == 0

    def tear_down(self):
        self.processes.stop_all()
        if self.speech is not None:
            self.speech.close()
        if os.environ.get("SCREEN_READER_SESSION_KEEP"):
            print("screen reader session: logs kept in " + self.folder)
        else:
            shutil.rmtree(self.folder, ignore_errors=True)

    # -- the pupil --------------------------------------------------------
    def start_program(self):
        work = os.path.join(self.folder, "work")
        os.mkdir(work)
        shutil.copy(self.variant, os.path.join(work, "variant1.txt"))
        env = dict(self.env, QT_QPA_PLATFORM="xcb")
        self.quiz = self.processes.start("physics-quiz", [self.program], env, cwd=work)

    def start_teachers_window(self, program, name, text):
        """The teachers' window on a file of that name and text, in a folder
        of its own; the steps that follow watch it in place of the test."""
        work = os.path.join(self.folder, "teacher")
        os.mkdir(work)
        with open(os.path.join(work, name), "w", encoding="utf-8") as file:
            file.write(text)
        env = dict(self.env, QT_QPA_PLATFORM="xcb")
        self.quiz = self.processes.start("physics-quiz-teacher",
                                         [program, os.path.join(work, name)], env, cwd=work)

    def _quiet(self):
        """Waits until Orca has said nothing for a moment."""
        count, since = len(self.speech.spoken()), time.monotonic()
        deadline = since + STEP_TIMEOUT
        while time.monotonic() < deadline:
            time.sleep(0.05)
            now = len(self.speech.spoken())
            if now != count:
                count, since = now, time.monotonic()
            elif time.monotonic() - since >= QUIET:
                return

    def step(self, name, keys, *expected, silent=False):
        """Sends keys (xdotool key names, or ("type", TEXT)), then waits until
        every expected text has been spoken since, and Orca is quiet. With
        expected texts none, waits for some speech, unless silent."""
        before = len(self.speech.spoken())
        for key in keys:
            if isinstance(key, tuple):
                argv = ["xdotool", "type", "--delay", "60", "--", key[1]]
            else:
                argv = ["xdotool", "key", key]
            if subprocess.run(argv, env=self.env, timeout=30).returncode != 0:
                raise SetUpFailure("xdotool could not send %s" % (key,))
            time.sleep(0.25)
        deadline = time.monotonic() + STEP_TIMEOUT
        missing = list(expected)
        while True:
            if self.quiz.poll() is not None:
                raise NotHeard("the program ended (status %s) during: %s"
                               % (self.quiz.returncode, name))
            spoken = self.speech.spoken()
            heard = "\n".join(spoken[before:])
            missing = [text for text in expected if text not in heard]
            if not missing and (expected or silent or len(spoken) > before):
                break
            if time.monotonic() > deadline:
                self.steps.append((name, spoken[before:]))
                raise NotHeard("%s: not spoken within %.0f s: %s"
                               % (name, STEP_TIMEOUT, " | ".join(missing) or "anything"))
            time.sleep(0.05)
        self._quiet()
        self.steps.append((name, self.speech.spoken()[before:]))

    def transcript(self):
        lines = []
        for name, spoken in self.steps:
            lines.append("== " + name)
            lines.extend("   " + text.replace("\n", " / ") for text in spoken)
        return "\n".join(lines)


def read_questions(path):
    """[(question, [answers], key)] of a question file as the program reads it."""
    questions = []
    with open(path, encoding="utf-8") as source:
        for line in source.read().splitlines():
            if line.startswith("-"):
                questions.append((line[1:], [], None))
            elif line.startswith("*"):
                question, answers, _ = questions[-1]
                questions[-1] = (question, answers, int(line[1:]))
            elif questions:
                questions[-1][1].append(line)
    return questions


# Orca's click on the reviewed item, after moving the pointer there: the
# accessibility bus's synthesized click may press where the pointer was
# before it moves, and a press and a release on different answers pick none.
CLICK = ["Insert+KP_Divide", "KP_Divide"]


def take_the_test(session, questions):
    session.start_program()
    session.step("start-up", [], "Реєстрація", "Введіть свою Фамілію Ім'я По-батькові", "Edit1")
    session.step("type a name", [("type", "Taras Petrenko")])
    session.step("Tab", ["Tab"], "Далі")
    # Back in the box, the name is read whole with its selection.
    session.step("Shift+Tab", ["shift+Tab"], "Taras Petrenko selected")
    session.step("Tab", ["Tab"], "Далі")
    session.step("Enter on Далі", ["Return"], "Початок тесту", "Шановний учень", "Taras",
                 "Будете проходити тест?", "Тест з фізики")
    session.step("Enter on Тест з фізики", ["Return"],
                 'Тест з фізики з теми "Механічний рух"', "наступне питання")
    # Before a variant is chosen the next-question button fails.
    session.step("Enter on наступне питання", ["Return"], "physics-quiz",
                 "Press OK to ignore and risk data corruption.",
                 "Press Abort to kill the program.")
    session.step("Enter on OK", ["Return"], "наступне питання")

    # The chooser is out of the keyboard's reach: review the lines above.
    session.step("review the line above", ["KP_Home"], "Питання")
    session.step("review the line above", ["KP_Home"], "2 варіант")
    session.step("review the line above", ["KP_Home"], "1 варіант")
    question, answers, _ = questions[0]
    session.step("click 1 варіант", CLICK, question, *answers)
    # The review still holds the window as it was: start it afresh.
    session.step("leave flat review", ["KP_Subtract"])

    score = 0
    for number, (question, answers, key) in enumerate(questions):
        # The right answer to every other question, the last one to the rest;
        # reviewing upwards from the next-question button meets the last first.
        pick = key if number % 2 == 0 else len(answers)
        for above in range(len(answers) - pick + 1):
            session.step("review the line above", ["KP_Home"], answers[len(answers) - 1 - above])
        # Orca speaks the answer that the click focused only when it learns
        # of the focus from the program before it handles the click itself.
        session.step("click the answer", CLICK, silent=True)
        session.step("review the current line", ["KP_Up"], answers[pick - 1])
        session.step("Tab", ["Tab"], "наступне питання")
        score += pick == key
        if number + 1 < len(questions):
            following, following_answers, _ = questions[number + 1]
            session.step("Enter on наступне питання", ["Return"], following,
                         *following_answers)
            if number == 0:
                # Closed and opened again, the window speaks its question again.
                session.step("Tab", ["Tab"], "Відмінити")
                session.step("Enter on Відмінити", ["Return"], "Тест з фізики")
                session.step("Enter on Тест з фізики", ["Return"],
                             'Тест з фізики з теми "Механічний рух"', following,
                             *following_answers)
                session.step("Shift+Tab", ["shift+Tab"], "наступне питання")
        else:
            session.step("Enter on наступне питання", ["Return"], "Результат тесту", str(score),
                         "балів")
    # The result stays where review finds it, below the buttons.
    session.step("review the line below", ["KP_Page_Up"], "Результат тесту", str(score), "балів")


# A question too long for the test window's line (a warning at line 1), a
# question whose "-" was forgotten (an error at line 5: its line and answers
# join the first question's) and a key written as a letter (an error at
# line 12).
SLIPS = ("-" + "Швидкість тіла " * 14 + "?\nа\nб\n*1\n"
         "Друге питання\nв\nг\n*2\n"
         "-Третє питання\nд\nе\n*б\n")


def check_a_file(session, program):
    session.start_teachers_window(program, "slips.txt", SLIPS)
    session.step("start-up", [], "slips.txt", "Перевірка тесту з фізики")
    # The list of findings by its access key: its current row, whole.
    session.step("Alt+Ж", ["alt+Cyrillic_zhe"], "рядок 1", "попередження")
    session.step("Down", ["Down"], "рядок 5", "помилка", "забули знак")
    session.step("Down", ["Down"], "рядок 12", "помилка")
    session.step("Up", ["Up"], "рядок 5", "помилка")
    # Enter: the finding's question, its answers and the one that scores.
    session.step("Enter on the finding", ["Return"], "Питання 1 з 2", "Швидкість тіла",
                 "1. а", "3. Друге питання", "2. б — правильна")


def take_turn():
    """Waits for this user's other sessions of the screen reader tests to end,
    then holds the turn until this process ends, so that two copies of the
    suite take turns with the one Orca a user may run. Returns why the session
    cannot run, or an empty text."""
    turn = open(os.path.join(tempfile.gettempdir(),
                             "physics-quiz-screen-reader-%d.lock" % os.getuid()), "w")
    take_turn.held = turn

    def turn_too_late(*_):
        raise TimeoutError()
    signal.signal(signal.SIGALRM, turn_too_late)
    signal.alarm(TURN_TIMEOUT)
    try:
        fcntl.flock(turn, fcntl.LOCK_EX)
    except TimeoutError:
        return "another session of these tests held the screen reader for %d s" % TURN_TIMEOUT
    finally:
        signal.alarm(0)
    others = running_orcas()
    if others:
        return ("Orca is running already (process %s) and a second one will not start"
                % ", ".join(others))
    return ""


def running_orcas():
    """The process ids of this user's Orca processes."""
    found = []
    for entry in os.listdir("/proc"):
        try:
            with open("/proc/%s/comm" % entry) as name:
                if name.read().strip() == "orca" and os.stat("/proc/" + entry).st_uid == os.getuid():
                    found.append(entry)
        except OSError:
            continue
    return found


def run_session(name, session, steps):
    """Takes the screen reader's turn and runs steps(session) on a session set
    up for it, within SESSION_TIMEOUT; prints what was heard. Returns the
    exit status: 0 every step heard, 1 one was not, 2 the set-up failed, 77
    the screen reader is another session's."""
    why_not = take_turn()
    if why_not:
        print("%s: skipped, %s" % (name, why_not))
        return 77
    # A stop from outside, or a session that runs too long, still ends
    # everything it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))

    def too_long(*_):
        raise NotHeard("the whole session took longer than %d s" % SESSION_TIMEOUT)
    signal.signal(signal.SIGALRM, too_long)
    signal.alarm(SESSION_TIMEOUT)
    status = 0
    started = time.monotonic()
    try:
        session.set_up()
        steps(session)
    except SetUpFailure as failure:
        print("%s: set-up failed: %s" % (name, failure))
        status = 2
    except NotHeard as failure:
        print("%s: %s" % (name, failure))
        status = 1
    finally:
        signal.alarm(0)
        transcript = session.transcript()
        session.tear_down()
    print(transcript)
    print("%s: %s in %.0f s"
          % (name, "every step heard" if status == 0 else "FAILED", time.monotonic() - started))
    return status


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    program, variant = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    teacher = os.path.abspath(argv[3]) if len(argv) == 4 else None

    def steps(session):
        take_the_test(session, read_questions(variant))
        if teacher is not None:
            check_a_file(session, teacher)
    return run_session("screen reader session", Session(program, variant), steps)

if __name__ == "__main__":
    sys.exit(main(sys.argv))
