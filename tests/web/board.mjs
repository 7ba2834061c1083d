// The board rules the browser test checks the game against, written from the rules of the game:
// every tile slides as far as it can, two equal tiles that meet merge once per move, and tiles of
// 2048 never merge. Boards are rows along y (Up is towards row 0) of cells along x (Left is
// towards column 0).
const MAX = 2048;

function slideLine(line) {
  const tiles = line.filter((v) => v !== 0);
  const out = [];
  for (let i = 0; i < tiles.length; i++) {
    if (i + 1 < tiles.length && tiles[i] === tiles[i + 1] && tiles[i] !== MAX) {
      out.push(tiles[i] * 2);
      i++;
    } else {
      out.push(tiles[i]);
    }
  }
  while (out.length < line.length) out.push(0);
  return out;
}

// The board after a move, before the new tile appears.
export function slide(board, direction) {
  const h = board.length;
  const w = board[0].length;
  const out = board.map((row) => row.slice());
  const lines = direction === 'Left' || direction === 'Right' ? h : w;
  for (let i = 0; i < lines; i++) {
    // Cells of line i, from the edge the tiles move towards.
    const cells = [];
    const n = direction === 'Left' || direction === 'Right' ? w : h;
    for (let k = 0; k < n; k++) {
      if (direction === 'Left') cells.push([i, k]);
      if (direction === 'Right') cells.push([i, w - 1 - k]);
      if (direction === 'Up') cells.push([k, i]);
      if (direction === 'Down') cells.push([h - 1 - k, i]);
    }
    const moved = slideLine(cells.map(([y, x]) => board[y][x]));
    cells.forEach(([y, x], k) => { out[y][x] = moved[k]; });
  }
  return out;
}

// True when `after` is `expected` with one new 2 or 4 on a cell that was free.
export function spawnedTile(expected, after) {
  let added = 0;
  for (let y = 0; y < expected.length; y++) {
    for (let x = 0; x < expected[y].length; x++) {
      if (after[y][x] === expected[y][x]) continue;
      if (expected[y][x] !== 0 || (after[y][x] !== 2 && after[y][x] !== 4)) return false;
      added++;
    }
  }
  return added === 1;
}
