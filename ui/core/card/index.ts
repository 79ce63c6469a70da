export { CardLifecycle, type CardAnswer, type CardLifecycleOptions } from './card-lifecycle';
export { dataModeOf, DEVELOPER_MODE_ATTRIBUTE, type DataMode } from './developer-mode';
export { mountCard } from './mount-card';
export { bootRequestGate, RequestGate } from './request-gate';
