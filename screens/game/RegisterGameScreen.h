#pragma once

// Makes the game screen's component ("GameScene") and its dialogs nameable in scene files.
// Safe to call more than once.
void RegisterGameScreen();
