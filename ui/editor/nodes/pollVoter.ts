const VOTER_NAMES = [
  'Cat', 'Dog', 'Rabbit', 'Frog', 'Fox', 'Hedgehog', 'Pigeon', 'Squirrel',
  'Bear', 'Tiger', 'Leopard', 'Zebra', 'Wolf', 'Owl', 'Gull', 'Squid',
] as const;

// Chosen once per loaded window: a reload gives the same person a new name.
export const VOTER_NAME: string = VOTER_NAMES[Math.floor(Math.random() * VOTER_NAMES.length)];

export function isVoterName(name: string): boolean {
  return (VOTER_NAMES as readonly string[]).includes(name);
}
