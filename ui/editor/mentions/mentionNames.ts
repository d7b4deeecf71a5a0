// The people a mention can name: a fixed list of invented names, every given
// name with every family name below (31 × 13 = 403).
const GIVEN = [
  'Alvaro', 'Brisa', 'Caelan', 'Dorit', 'Eskil', 'Fenna', 'Goran', 'Hesper', 'Ilvy', 'Jorun', 'Kasimir',
  'Liora', 'Maelis', 'Nerio', 'Odile', 'Pellam', 'Quilla', 'Rasmo', 'Sabeth', 'Tavish', 'Ulla', 'Vesna',
  'Wendel', 'Xanthe', 'Yorick', 'Zelie', 'Ambrose', 'Bettany', 'Cosmin', 'Delphine', 'Evander',
];
const FAMILY = [
  'Ashgrove', 'Brenneck', 'Corveau', 'Dunmarrow', 'Elkstrand', 'Farrowby', 'Galloway-Pike', 'Hollenbeck',
  'Iverwood', 'Jastrow', 'Kettleby', "O'Marren", 'Quillfeather',
];

export const MENTION_NAMES: readonly string[] = GIVEN.flatMap((given) => FAMILY.map((family) => `${given} ${family}`));
