#pragma once
// What the headless sound output has heard, for tests: the null output mixes
// the playing buffers as the clock moves and drops the result, keeping only
// its loudest sample.

// The largest absolute 16-bit sample mixed since the last call (0..32767);
// resets it to 0.
int platformSoundTakePeak();
