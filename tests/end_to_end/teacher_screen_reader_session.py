#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The question editor of the teachers' window as a teacher who cannot see the
screen uses it with the Orca screen reader, on the private desktop of the
pupil's screen-reader session (screen_reader_session.py).

    teacher_screen_reader_session.py TEACHERS_PROGRAM VARIANT_FILE

Opens a copy of the variant (its first question must have at least two
answers) in the teachers' window and, by keys alone, checks that Orca says:
the list of the questions and, moving in it, the second and the first, the question text field with
its name and text, the answer fields with their names ("Відповідь 2 з N"),
that the second answer is now the right one, and that the file was saved;
then that the saved file keys the first question to its second answer.

Exit status as screen_reader_session.py's: 0 every step heard, 1 one was not,
2 the set-up failed, 77 (skipped) another Orca is running.
"""

import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screen_reader_session as pupils  # noqa: E402


class TeacherSession(pupils.Session):
    def start_program(self):
        work = os.path.join(self.folder, "work")
        os.mkdir(work)
        self.file = os.path.join(work, "variant1.txt")
        shutil.copy(self.variant, self.file)
        env = dict(self.env, QT_QPA_PLATFORM="xcb")
        self.quiz = self.processes.start("physics-quiz-teacher", [self.program, self.file], env,
                                         cwd=work)


def write_with_the_form(session, questions):
    first, answers, _ = questions[0]
    session.start_program()
    session.step("the window comes up", [], "Перевірка тесту з фізики")
    session.step("the list of the questions", ["alt+Cyrillic_a"], "Питання тесту")
    session.step("the second question in the list", ["Down"], "2. " + questions[1][0])
    session.step("the first question in the list", ["Up"], "1. " + first)
    # Of a field's text Orca may leave out the last letter or two.
    session.step("the question text", ["alt+Cyrillic_ka"], "Текст питання", first[:12])
    session.step("the first answer", ["Return"], "Відповідь 1 з %d" % len(answers),
                 answers[0][:12])
    session.step("the second answer", ["Return"], "Відповідь 2 з %d" % len(answers),
                 answers[1][:12])
    session.step("marked right", ["ctrl+k"], "Правильна відповідь: 2")
    session.step("saved", ["ctrl+s"], "Збережено: variant1.txt")
    with open(session.file, encoding="utf-8") as saved:
        lines = saved.read().splitlines()
    key = lines[1 + len(answers)]
    if key != "*2":
        raise pupils.NotHeard("the saved file keys the first question with %r, not *2" % key)


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, variant = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    return pupils.run_session(
        "teacher screen reader session", TeacherSession(program, variant),
        lambda session: write_with_the_form(session, pupils.read_questions(variant)))

if __name__ == "__main__":
    sys.exit(main(sys.argv))
