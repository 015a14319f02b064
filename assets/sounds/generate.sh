#!/usr/bin/env bash
# Generates every clip of the sound list as a WAV file (16-bit PCM, mono, 22050 Hz) named by its
# resource path. Speech comes from espeak-ng's Arabic voice, effects and music from sox recipes below.
# When a tool is missing, the clips that need it become short silent placeholders: the build goes on,
# and the placeholders are listed in OUTDIR/.placeholders with the reason.
#
#   generate.sh LIST OUTDIR           every clip of LIST, in parallel (one worker per core)
#   generate.sh --clip OUTDIR LINE    one clip (what the workers run)
#
# Deterministic: sox runs in repeatable mode (fixed noise seeds), espeak-ng has no randomness.
set -uo pipefail

readonly RATE=22050         # output sample rate
readonly SYNTH_RATE=44100   # sox's plucked strings need 44.1 kHz; the clip is resampled at the end
readonly VOICE=ar SPEED=125 PITCH=72    # slow and bright: easier for young children to follow
readonly COUNT_BEAT=0.86    # seconds per counted object; the number pictures' wait grows by this much
readonly PLACEHOLDER_SAMPLES=4410       # 0.2 s of silence
readonly PLACEHOLDER_LOG=.placeholders

have() { command -v "$1" >/dev/null 2>&1; }

sx() { sox -R -D -V1 "$@"; }

# g OUT EFFECTS...: synthesise from nothing at the synthesis rate.
g() {
  local out=$1
  shift
  sx -r "$SYNTH_RATE" -c 1 -n -b 16 "$out" "$@"
}

# mix OUT [VOLUME FILE]...: sum the files, each scaled by its volume.
mix() {
  local out=$1 args=()
  shift
  while (($#)); do
    args+=(-v "$1" "$2")
    shift 2
  done
  sx -m "${args[@]}" "$out"
}

# ---------------------------------------------------------------------------------------------------
# Silent placeholder, written byte by byte so that it needs neither sox nor python.

le() { # VALUE BYTES: little-endian bytes as printf escapes
  local v=$1 n=$2 s="" i
  for ((i = 0; i < n; i++)); do
    s+=$(printf '\\x%02x' $(((v >> (8 * i)) & 255)))
  done
  printf '%s' "$s"
}

write_silence() {
  local out=$1 bytes=$((PLACEHOLDER_SAMPLES * 2))
  {
    printf 'RIFF'
    printf "$(le $((36 + bytes)) 4)"
    printf 'WAVEfmt '
    printf "$(le 16 4)$(le 1 2)$(le 1 2)$(le "$RATE" 4)$(le $((RATE * 2)) 4)$(le 2 2)$(le 16 2)"
    printf 'data'
    printf "$(le "$bytes" 4)"
    head -c "$bytes" /dev/zero
  } >"$out"
}

# ---------------------------------------------------------------------------------------------------
# Speech

espeak_raw() { # TEXT OUT
  espeak-ng -v "$VOICE" -s "$SPEED" -p "$PITCH" -w "$2" "$1"
}

trim_silence() { # IN OUT
  sx "$1" -r "$RATE" -b 16 -c 1 "$2" silence 1 0.05 1% reverse silence 1 0.05 1% reverse
}

# Parts separated by | are spoken one per beat, so that counting keeps pace with the picture.
speak_counting() { # TEXT OUT WORK
  local text=$1 out=$2 work=$3 parts=() words=() i=0 part beat short
  IFS='|' read -ra words <<<"$text"
  beat=$(awk -v s="$COUNT_BEAT" -v r="$RATE" 'BEGIN { printf "%d", s * r + 0.5 }')
  for part in "${words[@]}"; do
    espeak_raw "$part" "$work/count$i.raw.wav" || return 1
    trim_silence "$work/count$i.raw.wav" "$work/count$i.trim.wav" || return 1
    short=$((beat - $(soxi -s "$work/count$i.trim.wav")))
    if ((i < ${#words[@]} - 1 && short > 0)); then
      sx "$work/count$i.trim.wav" "$work/count$i.wav" pad 0 "${short}s" || return 1
    else
      mv "$work/count$i.trim.wav" "$work/count$i.wav"
    fi
    parts+=("$work/count$i.wav")
    i=$((i + 1))
  done
  sx "${parts[@]}" "$out" norm -1
}

speak() { # TEXT OUT WORK
  local text=$1 out=$2 work=$3
  if ! have sox; then # espeak-ng already writes 16-bit mono at 22050 Hz
    espeak_raw "${text//|/ }" "$out"
    return
  fi
  if [[ $text == *"|"* ]]; then
    speak_counting "$text" "$out" "$work"
    return
  fi
  espeak_raw "$text" "$work/raw.wav" || return 1
  trim_silence "$work/raw.wav" "$work/trim.wav" || return 1
  sx "$work/trim.wav" "$out" norm -1
}

# ---------------------------------------------------------------------------------------------------
# Music: notes are NAME:LENGTH with LENGTH in units (samples per unit given); R is a rest, H a hi-hat
# tick, A+B+C a chord. Every tone rises from and fades back to silence, so a line loops without a click.

seq_notes() { # OUT UNIT INSTRUMENT NOTES...
  local out=$1 unit=$2 inst=$3 args=() tok note len f attack release
  shift 3
  for tok in $*; do
    note=${tok%%:*}
    len=$((${tok##*:} * unit))
    ((${#args[@]})) && args+=(:)
    case $note in
    R) args+=(synth "${len}s" sine 0 vol 0) ;;
    H) args+=(synth 1200s whitenoise highpass 6000 fade q 0 1200s 1100s pad 0 "$((len - 1200))s") ;;
    *)
      local type=$inst combine=()
      [[ $inst == bell || $inst == marimba ]] && type=sine
      for f in ${note//+/ }; do # the tones of a chord are mixed in one after the other
        args+=(synth "${len}s" "$type" "${combine[@]}" "$f")
        combine=(mix)
      done
      attack=120 release=$((len / 3))
      case $inst in
      bell) release=$((len - attack)) ;;
      marimba) release=$((len - attack)) args+=(overdrive 2) ;;
      triangle | sine) attack=$((len / 8)) ;;
      esac
      args+=(fade q "${attack}s" "${len}s" "${release}s")
      ;;
    esac
  done
  g "$out" "${args[@]}"
}

# Reverb on a loop, wrapped round: the loop is played twice and the second pass kept, so its start
# carries the echo of its own end.
loop_reverb() { # IN OUT WORK
  local n
  n=$(soxi -s "$1") || return 1
  sx "$1" "$1" "$3/twice.wav" && sx "$3/twice.wav" "$2" reverb 30 50 40 trim "${n}s" "${n}s"
}

# A loop of melody, bass and a light beat; the three lines must add up to the same length.
band() { # OUT WORK UNIT MELODY_INSTRUMENT MELODY BASS BEAT
  local out=$1 work=$2 unit=$3 inst=$4
  seq_notes "$work/melody.wav" "$unit" "$inst" "$5" &&
    seq_notes "$work/bass.wav" "$unit" triangle "$6" &&
    seq_notes "$work/beat.wav" "$unit" sine "$7" &&
    mix "$work/band.wav" 0.55 "$work/melody.wav" 0.4 "$work/bass.wav" 0.12 "$work/beat.wav" &&
    loop_reverb "$work/band.wav" "$out" "$work"
}

fx_menuloop() {
  band "$1" "$2" 11000 pluck \
    "C5:1 E5:1 G5:1 E5:1 A5:2 G5:2  F5:1 A5:1 G5:1 E5:1 D5:2 G4:2  C5:1 E5:1 G5:1 C6:1 B5:1 G5:1 A5:2  G5:1 E5:1 D5:1 E5:1 C5:4" \
    "C3:2 G3:2 C3:2 G3:2  F3:2 C3:2 G2:2 D3:2  C3:2 G3:2 F3:2 C3:2  G2:2 D3:2 C3:4" \
    "$(printf 'H:2 %.0s' {1..16})"
}

fx_maploop() {
  band "$1" "$2" 12000 bell \
    "E5:2 G5:2 A5:2 G5:2  E5:2 D5:2 C5:4  D5:2 E5:2 G5:2 E5:2  D5:6 R:2" \
    "C3:4 A2:4  F2:4 C3:4  G2:4 C3:4  G2:8" \
    "$(printf 'H:4 %.0s' {1..8})"
}

fx_tracingloop() {
  band "$1" "$2" 13200 marimba \
    "C5:2 R:1 E5:1 G5:2 R:2  A5:2 G5:1 E5:1 D5:4  C5:2 R:1 E5:1 G5:2 A5:2  G5:2 E5:2 C5:4" \
    "C3:8  F2:4 G2:4  A2:8  G2:4 C3:4" \
    "$(printf 'R:8 %.0s' {1..4})"
}

fx_intro() {
  local w=$2
  seq_notes "$w/up.wav" 5000 pluck "C5:1 E5:1 G5:1 C6:1 E6:1 G6:1 C7:6" &&
    seq_notes "$w/low.wav" 5000 triangle "C3+G3:6 C3+E3+G3:6" &&
    mix "$w/mix.wav" 0.6 "$w/up.wav" 0.4 "$w/low.wav" &&
    seq_notes "$w/chord.wav" 44100 bell "C5+E5+G5+C6:2" &&
    sx "$w/mix.wav" "$w/chord.wav" "$1" reverb 40 50 60
}

fx_win() {
  local w=$2
  seq_notes "$w/tune.wav" 5500 pluck "G4:1 C5:1 E5:1 G5:2 E5:1 G5:6" &&
    seq_notes "$w/base.wav" 5500 triangle "C3:4 C3+G3:8" &&
    mix "$w/mix.wav" 0.6 "$w/tune.wav" 0.4 "$w/base.wav" &&
    seq_notes "$w/chord.wav" 33000 bell "C5+E5+G5+C6:1" &&
    sx "$w/mix.wav" "$w/chord.wav" "$1" reverb 40 50 70
}

# ---------------------------------------------------------------------------------------------------
# Interface effects

fx_click() { g "$1" synth 0.035 sine 2200 synth 0.035 sine mix 1100 fade q 0.001 0 0.03; }
fx_back() { g "$1" synth 0.06 sine 1500 fade q 0.002 0 0.04 : synth 0.09 sine 1000 fade q 0.002 0 0.07; }
fx_mute() { g "$1" synth 0.05 square 700 lowpass 2500 fade q 0.002 0 0.045; }
fx_toggle() { g "$1" synth 0.05 sine 900 fade q 0.002 0 0.04 : synth 0.07 sine 1350 fade q 0.002 0 0.06; }
fx_select() { g "$1" synth 0.08 pluck C6 fade q 0.002 0 0.06 : synth 0.16 pluck G6 fade q 0.002 0 0.14; }
fx_ding() { g "$1" synth 0.35 sine E6 synth 0.35 sine mix B6 fade q 0.002 0 0.33; }
fx_ping() { # [VARIANT]
  local f=C6
  [ "${3:-1}" = 2 ] && f=G5
  g "$1" synth 0.18 sine "$f" fade q 0.003 0 0.16
}
fx_buzz() { g "$1" synth 0.3 square 190-140 lowpass 900 tremolo 18 60 fade q 0.01 0 0.12; }
fx_rise() { g "$1" synth 0.14 sine 520-980 fade q 0.005 0 0.07; }

fx_whoosh() { # [VARIANT]: 1 the planet swipe, 2 the menu slide
  local len=0.38 band=900 swell=2.6
  [ "${3:-1}" = 2 ] && len=0.28 band=1600 swell=3.6
  g "$1" synth "$len" pinknoise band -n "$band" 1200 synth "$len" sine amod "$swell" 0 75 \
    fade h 0.02 0 0.05 phaser 0.8 0.74 3 0.4 0.7 -t
}

fx_sparkle() {
  g "$1" synth 0.09 sine C7 fade q 0.002 0 0.08 : synth 0.09 sine E7 fade q 0.002 0 0.08 : \
    synth 0.09 sine G7 fade q 0.002 0 0.08 : synth 0.3 sine C8 fade q 0.002 0 0.28 reverb 60 50 80
}

fx_pop() {
  local w=$2
  g "$w/snap.wav" synth 0.09 whitenoise lowpass 3500 fade q 0 0 0.085 &&
    g "$w/thud.wav" synth 0.09 sine 180-60 fade q 0.002 0 0.08 &&
    mix "$1" 0.6 "$w/snap.wav" 0.6 "$w/thud.wav"
}

fx_bloop() { g "$1" synth 0.13 sine 320-900 fade q 0.004 0 0.08; }

fx_shutter() {
  g "$1" synth 0.025 whitenoise highpass 1500 fade q 0 0 0.02 pad 0 0.05 : \
    synth 0.04 whitenoise bandpass 2500 1500 fade q 0 0 0.035
}

# ---------------------------------------------------------------------------------------------------
# Loops: one second long, their amplitude swells from and back to silence a whole number of times,
# and every tone completes whole cycles, so each loop joins its own start without a click.

fx_chalkloop() {
  g "$1" synth 1 whitenoise highpass 1800 lowpass 6000 synth 1 sine amod 7 0 75 \
    synth 1 sine amod 3 0 75
}

fx_drawloop() {
  g "$1" synth 1 brownnoise highpass 300 lowpass 3000 synth 1 sine amod 4 0 75
}

fx_dragloop() { # THEME: each stage-two theme hums at its own pitch
  local t=${3:-0} f
  f=$((196 + 22 * t))
  g "$1" synth 1 sine "$f" synth 1 sine mix "$((f * 2))" synth 1 sine amod 6 0 75
}

# ---------------------------------------------------------------------------------------------------
# Travelling objects of the tracing themes: a playful slide whistle, a bubbly arpeggio and so on,
# each theme at its own pitch.

theme_note() { # THEME BASE: a note name offset by the theme's step in a major scale
  local steps=(0 2 4 5 7 9 11 12 14 16 17 19)
  echo "%$(($2 + ${steps[$1 % 12]}))"
}

fx_travel() { # THEME
  local t=${3:-0} lo hi
  lo=$(theme_note "$t" 0) hi=$(theme_note "$t" 12)
  g "$1" synth 1.8 sine "$lo:$hi" synth 1.8 sine fmod 6 0 0 fade h 0.05 0 0.3 tremolo 5 30
}

fx_travelafter() { # THEME
  local t=${3:-0} a b c
  a=$(theme_note "$t" 3) b=$(theme_note "$t" 7) c=$(theme_note "$t" 10)
  g "$1" synth 0.12 pluck "$a" fade q 0.002 0 0.1 : synth 0.12 pluck "$b" fade q 0.002 0 0.1 : \
    synth 0.12 pluck "$c" fade q 0.002 0 0.1 : synth 0.12 pluck "$b" fade q 0.002 0 0.1 : \
    synth 0.12 pluck "$a" fade q 0.002 0 0.1 : synth 0.12 pluck "$b" fade q 0.002 0 0.1 : \
    synth 0.12 pluck "$c" fade q 0.002 0 0.1 : synth 0.4 pluck "%$((${a#%} + 12))" fade q 0.002 0 0.35
}

fx_arrive() { # THEME
  local t=${3:-0}
  g "$1" synth 0.1 sine "$(theme_note "$t" 7)" fade q 0.002 0 0.08 : \
    synth 0.35 sine "$(theme_note "$t" 12)" synth 0.35 sine mix "$(theme_note "$t" 16)" \
    fade q 0.002 0 0.33
}

fx_glide() { # THEME: a shimmering glide for the stage-two runs
  local t=${3:-0} lo hi
  lo=$(theme_note "$t" -5) hi=$(theme_note "$t" 7)
  g "$1" synth 2 triangle "$lo:$hi" synth 2 sine amod 9 0 75 fade h 0.1 0 0.5 chorus 0.6 0.9 50 0.4 0.25 2 -t
}

# ---------------------------------------------------------------------------------------------------
# The pictures' own sounds (animals, fruit, tools), one recipe each; similar objects share a recipe.

fx_roar() {
  g "$1" synth 1.1 brownnoise lowpass 600 synth 1.1 sawtooth amod 45 0 0 overdrive 20 \
    fade q 0.15 0 0.5 pitch -300
}

fx_squawk() {
  g "$1" synth 0.22 sawtooth 650-520 bandpass 1200 600 fade q 0.01 0 0.08 pad 0 0.08 : \
    synth 0.26 sawtooth 700-500 bandpass 1200 600 fade q 0.01 0 0.1
}

fx_crunch() { # VARIANT: 1 an apple bite, 2 a carrot snap
  local lp=4000 n=3
  [ "${3:-1}" = 2 ] && lp=6500 n=4
  local args=()
  for ((i = 0; i < n; i++)); do
    ((i)) && args+=(:)
    args+=(synth 0.07 whitenoise lowpass "$lp" fade q 0 0 0.065 pad 0 0.03)
  done
  g "$1" "${args[@]}"
}

fx_flap() { g "$1" synth 0.5 pinknoise lowpass 1500 synth 0.5 sine amod 8 0 75 fade q 0.01 0 0.15; }

fx_bray() {
  g "$1" synth 0.45 sawtooth 720-650 lowpass 2500 fade q 0.02 0 0.1 : \
    synth 0.55 sawtooth 280-240 lowpass 1500 fade q 0.02 0 0.15 : \
    synth 0.4 sawtooth 720-650 lowpass 2500 fade q 0.02 0 0.1 : \
    synth 0.55 sawtooth 280-230 lowpass 1500 fade q 0.02 0 0.2
}

fx_twang() { g "$1" synth 0.9 pluck A3 synth 0.9 sine fmod 5 0 0 fade q 0.002 0 0.5; }

fx_cluck() {
  local args=() f
  for f in 900 820 880 1100; do
    ((${#args[@]})) && args+=(:)
    args+=(synth 0.07 square "$f-$((f - 300))" bandpass 1200 800 fade q 0.005 0 0.05 pad 0 0.09)
  done
  g "$1" "${args[@]}"
}

fx_popcorn() {
  local args=() gap
  for gap in 0.12 0.07 0.18 0.05 0.1 0.09; do
    ((${#args[@]})) && args+=(:)
    args+=(synth 0.03 whitenoise bandpass 2000 1000 fade q 0 0 0.028 pad 0 "$gap")
  done
  g "$1" "${args[@]}"
}

fx_spear() {
  local w=$2
  fx_whoosh "$w/air.wav" "$w" 2 &&
    g "$w/hit.wav" synth 0.15 sine 150-70 fade q 0.002 0 0.13 &&
    sx "$w/air.wav" "$w/hit.wav" "$1"
}

fx_chime() {
  g "$1" synth 0.15 sine E6 fade q 0.002 0 0.14 : synth 0.15 sine G6 fade q 0.002 0 0.14 : \
    synth 0.6 sine C7 synth 0.6 sine mix E7 fade q 0.002 0 0.58 reverb 60 50 90
}

fx_bubbles() {
  local args=() f
  for f in 500 700 420 900 620; do
    ((${#args[@]})) && args+=(:)
    args+=(synth 0.06 sine "$f-$((f * 2))" fade q 0.003 0 0.05 pad 0 0.06)
  done
  g "$1" "${args[@]}"
}

fx_rustle() { # VARIANT: 1 leaves, 2 an envelope, 3 a sheet of paper
  local lp=5000 rate=11 len=0.8
  case ${3:-1} in
  2) lp=7000 rate=5 len=0.5 ;;
  3) lp=8000 rate=15 len=0.7 ;;
  esac
  g "$1" synth "$len" whitenoise highpass 700 lowpass "$lp" synth "$len" sine amod "$rate" 0 75 \
    fade q 0.05 0 0.2
}

fx_boing() { g "$1" synth 0.6 sine 180:420 synth 0.6 sine fmod 14 0 0 fade q 0.005 0 0.4; }

fx_croak() {
  g "$1" synth 0.22 square 110 synth 0.22 sine amod 30 0 0 lowpass 800 fade q 0.01 0 0.05 pad 0 0.12 : \
    synth 0.26 square 100 synth 0.26 sine amod 28 0 0 lowpass 800 fade q 0.01 0 0.06
}

fx_plane() {
  g "$1" synth 1.6 sawtooth 110-140 synth 1.6 sawtooth mix 113-143 lowpass 900 synth 1.6 pinknoise mix \
    fade h 0.5 0 0.7
}

fx_squish() {
  g "$1" synth 0.12 sine 400-150 fade q 0.003 0 0.1 pad 0 0.08 : synth 0.1 sine 500-200 fade q 0.003 0 0.09
}

fx_gallop() {
  local args=() gap
  for gap in 0.06 0.18 0.06 0.18 0.06 0.18; do
    ((${#args[@]})) && args+=(:)
    args+=(synth 0.04 sine 300-120 fade q 0.001 0 0.035 pad 0 "$gap")
  done
  g "$1" "${args[@]}"
}

fx_trumpet() {
  g "$1" synth 0.9 sawtooth 440:520 synth 0.9 sine fmod 7 0 0 overdrive 5 lowpass 3000 \
    fade q 0.08 0 0.4
}

fx_scribble() {
  g "$1" synth 0.8 whitenoise bandpass 3500 1500 synth 0.8 sine amod 9 0 75 fade q 0.02 0 0.1
}

fx_bounce() {
  local args=() len
  for len in 0.12 0.1 0.08; do
    ((${#args[@]})) && args+=(:)
    args+=(synth "$len" sine 200-80 fade q 0.002 0 "$(awk -v l="$len" 'BEGIN { print l - 0.01 }')" pad 0 0.12)
  done
  g "$1" "${args[@]}"
}

fx_squeak() { g "$1" synth 0.25 sine 1400-2100 synth 0.25 sine fmod 25 0 0 fade q 0.01 0 0.1; }

fx_snip() {
  g "$1" synth 0.05 whitenoise highpass 3000 fade q 0 0 0.045 pad 0 0.1 : \
    synth 0.05 whitenoise highpass 3000 fade q 0 0 0.045
}

fx_patter() {
  local args=()
  for ((i = 0; i < 8; i++)); do
    ((i)) && args+=(:)
    args+=(synth 0.015 sine 2500 fade q 0.001 0 0.012 pad 0 0.06)
  done
  g "$1" "${args[@]}"
}

fx_meow() {
  g "$1" synth 0.7 sawtooth 500:800 synth 0.7 sine fmod 5 0 0 bandpass 1500 1200 \
    fade q 0.05 0 0.35 bend 0.05,400,0.25 0.05,-600,0.3
}

fx_thump() { g "$1" synth 0.3 sine 110-55 fade q 0.002 0 0.28 : synth 0.25 sine 100-50 fade q 0.002 0 0.23; }

# ---------------------------------------------------------------------------------------------------
# The shapes story: its background loop and the sounds of its vehicles.

fx_storyloop() {
  band "$1" "$2" 12000 pluck \
    "G4:1 C5:1 E5:1 G5:1 E5:2 C5:2  A4:1 C5:1 F5:1 A5:1 G5:4  E5:1 G5:1 C6:2 B5:1 G5:1 A5:2  G5:1 E5:1 D5:1 B4:1 C5:4" \
    "C3:4 G2:4  F2:4 C3:4  C3:4 F2:4  G2:4 C3:4" \
    "$(printf 'H:4 %.0s' {1..8})"
}

fx_engine() { # VARIANT: 1 a start that revs up, 2 the steady hum of driving
  if [ "${3:-1}" = 1 ]; then
    g "$1" synth 1.4 sawtooth 45:90 synth 1.4 sine amod 14 0 60 lowpass 700 overdrive 6 fade q 0.05 0 0.4
  else
    g "$1" synth 3 sawtooth 70 synth 3 sine amod 11 0 55 lowpass 600 overdrive 4 fade q 0.3 0 0.5
  fi
}

fx_whistle() {
  g "$1" synth 0.9 sine 880 synth 0.9 sine mix 1100 synth 0.9 sine amod 6 0 40 fade q 0.05 0 0.3 : \
    synth 0.5 sine 880 synth 0.5 sine mix 1100 fade q 0.05 0 0.3
}

fx_chug() {
  local args=() i
  for ((i = 0; i < 8; i++)); do
    ((i)) && args+=(:)
    args+=(synth 0.16 brownnoise lowpass 900 fade q 0.005 0.16 0.12 pad 0 0.12)
  done
  g "$1" "${args[@]}"
}

fx_rocket() {
  g "$1" synth 2.2 pinknoise lowpass 1400 synth 2.2 sine mix 180:420 synth 2.2 sine amod 3 0 30 \
    fade q 0.4 0 0.8
}

# ---------------------------------------------------------------------------------------------------

effect() { # RECIPE OUT WORK: run the recipe and bring the clip to the output format
  local recipe=${1%% *} args=()
  [[ $1 == *" "* ]] && read -ra args <<<"${1#* }"
  declare -F "fx_$recipe" >/dev/null || return 1
  "fx_$recipe" "$3/effect.wav" "$3" "${args[@]}" || return 1
  sx "$3/effect.wav" -r "$RATE" -b 16 -c 1 "$2" norm -3
}

make_clip() { # OUTDIR LINE
  local outdir=$1 path kind source used reason=""
  IFS=$'\t' read -r path kind source used <<<"$2"
  local out="$outdir/$path.wav" work
  work=$(mktemp -d)
  case $kind in
  speech) have espeak-ng || reason="espeak-ng missing" ;;
  effect | music) have sox || reason="sox missing" ;;
  *) reason="unknown kind '$kind'" ;;
  esac
  if [ -z "$reason" ]; then
    if [ "$kind" = speech ]; then
      speak "$source" "$work/clip.wav" "$work" || reason="speech failed"
    else
      effect "$source" "$work/clip.wav" "$work" || reason="recipe '$source' failed"
    fi
  fi
  if [ -n "$reason" ]; then
    write_silence "$work/clip.wav"
    printf '%s\t%s\n' "$path" "$reason" >>"$outdir/$PLACEHOLDER_LOG"
  fi
  # Copied next to its place, then renamed: a reader (or a second build) never sees half a file.
  mkdir -p "$(dirname "$out")"
  cp "$work/clip.wav" "$out.part$$" && mv -f "$out.part$$" "$out"
  rm -rf "$work"
}

# A clip renamed or dropped from the list must not linger where the app would still find it. Only the
# sound folders are swept: other generators write into OUTDIR too.
remove_unlisted() { # LIST OUTDIR
  local listed
  listed=$(grep -v -e '^#' -e '^[[:space:]]*$' "$1" | cut -f 1 | sed 's/$/.wav/')
  (cd "$2" && find Sounds Voices -type f \( -name '*.wav' -o -name '*.wav.part*' \) 2>/dev/null) |
    grep -vxF -f <(printf '%s\n' "$listed") |
    while read -r stale; do rm -f "$2/$stale"; done
  find "$2/Sounds" "$2/Voices" -type d -empty -delete 2>/dev/null
  return 0
}

main() { # LIST OUTDIR
  local list=$1 outdir=$2 tool
  mkdir -p "$outdir"
  rm -f "$outdir/$PLACEHOLDER_LOG"
  for tool in espeak-ng sox; do
    have "$tool" || echo "lawh_sounds: $tool not found; its clips are written as silent placeholders" >&2
  done
  grep -v -e '^#' -e '^[[:space:]]*$' "$list" | tr '\n' '\0' |
    xargs -0 -n 1 -P "$(nproc 2>/dev/null || echo 2)" bash "$0" --clip "$outdir"
  remove_unlisted "$list" "$outdir"
  if [ -s "$outdir/$PLACEHOLDER_LOG" ]; then
    echo "lawh_sounds: $(wc -l <"$outdir/$PLACEHOLDER_LOG") placeholder clips, see $outdir/$PLACEHOLDER_LOG" >&2
  fi
  return 0
}

if [ "${1:-}" = --clip ]; then
  make_clip "$2" "$3"
else
  main "$1" "$2"
fi
