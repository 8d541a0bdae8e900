#pragma once
// The program's own output volume, and what the headless sound output has
// heard, for tests: the null output mixes the playing buffers as the clock
// moves and drops the result, keeping only its loudest sample.

// The largest absolute 16-bit sample mixed since the last call (0..32767);
// resets it to 0.
int platformSoundTakePeak();

// The volume (0-200 percent, clamped) of everything this program plays,
// applied to the mix of every sound device (above 100 louder, clipped at
// full scale); the desktop's volume is never touched. 100 at start.
void platformSoundSetOutputVolume(int nVolume);
int platformSoundGetOutputVolume();
