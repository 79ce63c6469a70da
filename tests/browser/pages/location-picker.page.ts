// A hero card with nothing but the location picker, styled as in the app.
import '../../../ui/styles/index.css';
import '../../../ui/messages';
import { LocationPicker, writeRequestedLocation } from '../../../ui/core/locations';

const scene = document.getElementById('scene')!;
const picker = new LocationPicker(document.getElementById('location-name')!, (entry) => writeRequestedLocation(scene, entry));
picker.start();
document.documentElement.dataset.ready = 'true';
