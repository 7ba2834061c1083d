// The test's own board rules, checked on cases worked by hand, so that a fault in them cannot
// pass a wrong game.
import { it } from 'node:test';
import assert from 'node:assert/strict';
import { slide, spawnedTile } from './board.mjs';

it('slides and merges once per move, towards the edge named', () => {
  const board = [
    [2, 2, 2, 2],
    [4, 0, 4, 8],
    [0, 0, 0, 2],
    [2048, 2048, 0, 2],
  ];
  assert.deepEqual(slide(board, 'Left'), [[4, 4, 0, 0], [8, 8, 0, 0], [2, 0, 0, 0], [2048, 2048, 2, 0]]);
  assert.deepEqual(slide(board, 'Right'), [[0, 0, 4, 4], [0, 0, 8, 8], [0, 0, 0, 2], [0, 2048, 2048, 2]]);
  assert.deepEqual(slide(board, 'Up'), [[2, 2, 2, 2], [4, 2048, 4, 8], [2048, 0, 0, 4], [0, 0, 0, 0]]);
  assert.deepEqual(slide(board, 'Down'), [[0, 0, 0, 0], [2, 0, 0, 2], [4, 2, 2, 8], [2048, 2048, 4, 4]]);
});

it('accepts exactly one new 2 or 4 on a free cell', () => {
  const expected = [[2, 0], [0, 4]];
  assert.ok(spawnedTile(expected, [[2, 2], [0, 4]]));
  assert.ok(spawnedTile(expected, [[2, 0], [4, 4]]));
  assert.ok(!spawnedTile(expected, expected), 'no new tile');
  assert.ok(!spawnedTile(expected, [[2, 8], [0, 4]]), 'an 8 never appears');
  assert.ok(!spawnedTile(expected, [[4, 0], [0, 4]]), 'a tile changed under the new one');
  assert.ok(!spawnedTile(expected, [[2, 2], [2, 4]]), 'two new tiles');
});
