#!/usr/bin/env bash
# Runs scripts/line-variants.sh on a small list and compares the whole output, so that a lost
# ending, a question given "!", a word written bare ("Hi") or a spelling written twice ("Hi how
# are you" from two entries) shows as a diff; then feeds it faulty lists, each of which must fail
# with its message and leave no output.
# Argument: the source tree.
set -uo pipefail
variants=$1/scripts/line-variants.sh
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

cat >"$dir/lines.txt" <<'END'
I'm sad | I feel sad.
i am sorry you feel sad.
~~~
Hi, how are you?
very well, thank you!
(an aside)
~~~
Hi how are you | Hi
never written twice
~~~
END
cat >"$dir/expected.txt" <<'END'
I'm sad
i am sorry you feel sad.
~~~
I'm sad.
i am sorry you feel sad.
~~~
I'm sad!
i am sorry you feel sad.
~~~
Im sad
i am sorry you feel sad.
~~~
Im sad.
i am sorry you feel sad.
~~~
Im sad!
i am sorry you feel sad.
~~~
I feel sad
i am sorry you feel sad.
~~~
I feel sad.
i am sorry you feel sad.
~~~
I feel sad!
i am sorry you feel sad.
~~~
Hi, how are you?
very well, thank you!
(an aside)
~~~
Hi, how are you
very well, thank you!
(an aside)
~~~
Hi how are you?
very well, thank you!
(an aside)
~~~
Hi how are you
very well, thank you!
(an aside)
~~~
Hi how are you.
never written twice
~~~
Hi how are you!
never written twice
~~~
Hi.
never written twice
~~~
Hi!
never written twice
~~~
END
if ! "$variants" "$dir/lines.txt" "$dir/out.txt"; then
  echo "line-variants.sh failed on a valid list"
  failures=$((failures + 1))
elif ! diff -u "$dir/expected.txt" "$dir/out.txt"; then
  echo "the variants differ"
  failures=$((failures + 1))
fi

# Each faulty list with the message it must give.
check_fault() {
  local name=$1 text=$2 message=$3
  printf '%s' "$text" >"$dir/$name.txt"
  rm -f "$dir/$name.out"
  if "$variants" "$dir/$name.txt" "$dir/$name.out" 2>"$dir/$name.err"; then
    echo "$name: accepted"
    failures=$((failures + 1))
  elif ! grep -qF "$message" "$dir/$name.err"; then
    echo "$name: expected \"$message\", got: $(cat "$dir/$name.err")"
    failures=$((failures + 1))
  elif [ -e "$dir/$name.out" ]; then
    echo "$name: wrote output"
    failures=$((failures + 1))
  fi
}
check_fault twice $'Hello\nhi\n~~~\nHi | hello\nhi\n~~~\n' 'twice.txt:4: "hello" is listed twice'
check_fault no-text $'Hello\n~~~\n' 'entry without text'
check_fault unended $'Hello\nhi\n' 'the last entry has no "~~~" line'
check_fault empty-line $'Hello | | Hi\nhi\n~~~\n' 'empty line in a headword list'

[ $failures -eq 0 ] && echo "line variants: all checks passed"
exit $failures
