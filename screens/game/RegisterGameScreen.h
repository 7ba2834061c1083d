#pragma once

// Makes the game screen's components ("GameScene", "GameViewFit") and its dialogs nameable in scene
// files, with the media and commons types its scene uses. Safe to call more than once.
void RegisterGameScreen();
