# Sourced by the bench scripts, which set $work (a scratch folder) and run from the checkout's top.
# data_folder DIR prints DIR as an absolute path, or, when DIR is empty, a folder under $work that
# scripts/make-data.sh fills with the default data.
data_folder() {
  local data=$1
  if [ -z "$data" ]; then
    data=$work/data
    scripts/make-data.sh "$data" >/dev/null
  fi
  (cd "$data" && pwd)
}
