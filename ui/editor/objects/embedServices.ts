// The three outside services whose posts, videos and documents can be
// embedded: the name shown to the user, an example address and the rule
// that reads the id out of an address.
import { figmaIdFrom, tweetIdFrom, youTubeIdFrom } from '../nodes/embedAddresses';

export type EmbedKind = 'tweet' | 'youtube' | 'figma';

export interface EmbedService {
  name: string;
  example: string;
  idFrom: (address: string) => string | null;
}

export const EMBED_SERVICES: Readonly<Record<EmbedKind, EmbedService>> = {
  tweet: { name: 'Tweet', example: 'https://x.com/jack/status/20', idFrom: tweetIdFrom },
  youtube: { name: 'Youtube Video', example: 'https://www.youtube.com/watch?v=jNQXAC9IVRw', idFrom: youTubeIdFrom },
  figma: {
    name: 'Figma Document',
    example: 'https://www.figma.com/file/LKQ4FJ4bTnCSjedbRpk931/Sample-File',
    idFrom: figmaIdFrom,
  },
};

/** The first service whose rule accepts the address, with the id it read. */
export function embedFor(address: string): { kind: EmbedKind; id: string } | null {
  for (const kind of Object.keys(EMBED_SERVICES) as EmbedKind[]) {
    const id = EMBED_SERVICES[kind].idFrom(address);
    if (id) return { kind, id };
  }
  return null;
}
