// The broker message published after each rewarded unlock of a sound; the sound list reloads on it.
#pragma once

class UnlockGunEvent {};
