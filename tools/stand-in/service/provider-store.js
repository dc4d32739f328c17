/** The provider's memory. It checks expiry itself, and a stand-in never needs to free anything. */
export function createStore() {
  const records = new Map();

  function revokeGrant(grantId) {
    for (const [key, record] of records) if (record.grantId === grantId) records.delete(key);
  }

  const adapter = (model) => ({
    upsert: async (id, record) => void records.set(`${model}:${id}`, record),
    find: async (id) => records.get(`${model}:${id}`),
    findByUid: async (uid) =>
      [...records.values()].find((record) => record.kind === model && record.uid === uid),
    async consume(id) {
      records.get(`${model}:${id}`).consumed = Math.floor(Date.now() / 1000);
    },
    destroy: async (id) => void records.delete(`${model}:${id}`),
    revokeByGrantId: async (grantId) => revokeGrant(grantId),
  });

  return { adapter, revokeGrant };
}
