#pragma once
// The program's own output volume, and what the headless sound output has
// heard, for tests: the null output moves the playing buffers on as the
// clock moves; once the peak has been asked for it also mixes them, keeping
// only the loudest sample of the mix.

// The largest absolute 16-bit sample mixed since the last call (0..32767);
// resets it to 0. The first call starts the mixing (and returns 0).
int platformSoundTakePeak();

// The volume (0-200 percent, clamped) of everything this program plays,
// applied to the mix of every sound device (above 100 louder, clipped at
// full scale); the desktop's volume is never touched. 100 at start.
void platformSoundSetOutputVolume(int nVolume);
int platformSoundGetOutputVolume();
