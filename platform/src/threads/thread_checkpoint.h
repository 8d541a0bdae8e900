#pragma once
// Where a suspended thread stops: Sleep calls this after sleeping.
void platformThreadCheckpoint();
